// The program with its prompt answered by VELKORA_BENCH_PASS_PHRASE, ending
// once the main window has painted. Prints the number of entries loaded.
#include <QLineEdit>
#include <cstdio>
#include <cstdlib>

#include "first_paint.h"
#include "store/entry_table.h"
#include "ui/application.h"
#include "ui/key_input.h"
#include "ui/main.h"

int main(int argc, char** argv) {
  const char* phrase = std::getenv("VELKORA_BENCH_PASS_PHRASE");
  velkora::start_hooks hooks;
  hooks.before_create = [phrase] {
    velkora::set_modal_stand_in([phrase](velkora::form& shown) {
      auto& prompt = dynamic_cast<velkora::Tkey_input_form&>(shown);
      if (!phrase) return prompt.cancel_buttonClick();
      prompt.key_edit->setText(QString::fromUtf8(phrase));
      prompt.key_editKeyDown(Qt::Key_Return);
    });
  };
  hooks.after_show = [](velkora::Tmain_form& window) {
    new velkora::bench::quit_after_first_paint(&window);
    std::printf("entries=%d\n", static_cast<int>(velkora::entry_count));
    std::fflush(stdout);
  };
  return velkora::run_program(argc, argv, hooks);
}
