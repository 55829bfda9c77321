// What the store takes a Windows reparse point for, by its tag alone. Only a
// name surrogate (a symbolic link, a junction, a WSL link) stands for another
// file. Tags whose driver keeps a file's own data elsewhere or in another
// form (cloud files such as OneDrive's, deduplication, WOF compression, HSM)
// mark the file itself: a plain file, opened, replaced and backed up as any
// other, its driver answering for it. The WSL special files and the app
// execution aliases are no files to read or replace. Pure, so that it can be
// tested where no driver makes such files (Wine).
#pragma once

#include <windows.h>

#include <cstdint>

namespace velkora::os::win {

enum class reparse_kind { link, plain_file, not_a_file };

// Tags the system headers may not name yet.
inline constexpr std::uint32_t tag_lx_fifo = 0x80000024u;
inline constexpr std::uint32_t tag_lx_chr = 0x80000025u;
inline constexpr std::uint32_t tag_lx_blk = 0x80000026u;
inline constexpr std::uint32_t tag_af_unix = 0x80000023u;
inline constexpr std::uint32_t tag_app_exec_link = 0x8000001Bu;

constexpr reparse_kind reparse_kind_of(std::uint32_t tag) {
  if (IsReparseTagNameSurrogate(tag)) return reparse_kind::link;
  switch (tag) {
    case tag_lx_fifo:
    case tag_lx_chr:
    case tag_lx_blk:
    case tag_af_unix:
    case tag_app_exec_link:
      return reparse_kind::not_a_file;
    default:
      return reparse_kind::plain_file;
  }
}

}  // namespace velkora::os::win
