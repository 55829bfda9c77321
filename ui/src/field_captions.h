// The captions of an entry's fields (target, ID, password) as both entry
// dialogs show them, on the rows whose tops are given.
#pragma once

#include "ui/platform/controls.h"

namespace velkora {

struct field_captions {
  label *target, *id, *passwd;
};

inline field_captions make_field_captions(widget* parent, int target_top, int id_top, int passwd_top) {
  return {make_label(parent, "ターゲット", 8, target_top), make_label(parent, "ID", 24, id_top),
          make_label(parent, "Password", 8, passwd_top)};
}

}  // namespace velkora
