// Copies of the data file that a sync client (OneDrive, Dropbox, ...) left
// beside it when the book was changed on two machines before they synced:
// such a copy may hold changes the book lacks. The store only finds them by
// name; it never opens, changes or removes them.
//
// For a book "ReZodiz.dat" these names count (the name and its extension
// compared without regard to ASCII case):
//
//   ReZodiz-<PC名>.dat                    OneDrive (not digits and '-' alone:
//                                         "ReZodiz-2025-12-15.dat" is a
//                                         dated copy of the user's)
//   ReZodiz (<… conflict …>).dat         Dropbox ("conflicted copy", also
//                                         "競合コピー"), Nextcloud, Seafile
//                                         ("SFConflict"), Box: brackets that
//                                         hold "conflict" or "競合"
//   ReZodiz.sync-conflict-<…>.dat        Syncthing
//   ReZodiz_conflict-<…>.dat             ownCloud
//
// Numbered names ("ReZodiz (1).dat", Google Drive's and a browser's) and
// Explorer's "ReZodiz - コピー.dat" do not: they come from downloads and
// copies made on purpose as often. Nor do the store's own backups
// ("ReZodiz.dat.<日時>.bak") and temporary files.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace velkora {

// Whether the file name is a sync client's conflict copy of the book named
// book (a name with an extension).
bool is_sync_conflict_copy(std::string_view name, std::string_view book);

// The conflict copies beside the data file of the current directory (beside
// the file it leads to, when "ReZodiz.dat" is a link): names of regular
// files, sorted; empty when there are none or the folder cannot be listed.
std::vector<std::string> sync_conflict_copies();

}  // namespace velkora
