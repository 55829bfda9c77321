#include "store/forget_book.h"

#include "crypto/wipe.h"
#include "store/data_file.h"
#include "store/entry_table.h"
#include "store/pass_key.h"
#include "store/strong_file.h"

namespace velkora {

void forget_book() {
  secure_wipe(entry_table, sizeof entry_table);
  secure_wipe(strong_table, sizeof strong_table);
  entry_count = 0;
  clear_data_key();
  forget_saved_table();
  forget_strong_book();
}

}  // namespace velkora
