// Screenshot registry. A shot builds a window or dialog the way the program
// does and hands it to save(); the image is the window at its outer size
// (client drawing inside a plain frame) under a drawn title strip carrying
// its caption, because the offscreen platform draws no decorations.
//
//   VELKORA_SHOT(input_dialog_empty) {
//     Tinput_data_form dialog(main_form);
//     shot.save(&dialog);
//   }
#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace velkora::shots {

class shot_context {
 public:
  shot_context(QString folder, QString name) : folder_(std::move(folder)), name_(std::move(name)) {}
  // Shows the window, renders it to <folder>/<name>.png; call once per shot.
  void save(QWidget* window);

 private:
  QString folder_, name_;
};

using shot_fn = void (*)(shot_context& shot);
bool register_shot(const char* name, shot_fn fn);

// Puts sample entries (Japanese and ASCII) into the entry table.
void sample_entries();

}  // namespace velkora::shots

#define VELKORA_SHOT(name)                                                                                     \
  static void shot_##name(::velkora::shots::shot_context& shot);                                               \
  [[maybe_unused]] static const bool registered_##name = ::velkora::shots::register_shot(#name, &shot_##name); \
  static void shot_##name([[maybe_unused]] ::velkora::shots::shot_context& shot)
