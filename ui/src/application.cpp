#include "ui/application.h"

#include <memory>

#include "main_start.h"
#include "ui/main.h"
#include "ui/new_book_format.h"
#include "ui/platform/shown_on_failure.h"

namespace velkora {

Tmain_form* create_main_form() {
  auto* form = new_main_form_built_after_first_prompt();
  make_next_prompt_controls_once_mapped(true);
  shown_on_failure([form] { form->FormCreate(); });
  make_next_prompt_controls_once_mapped(false);  // in case no prompt was made
  form->finish_build();
  return form;
}

int run_program(int& argc, char** argv, const start_hooks& hooks) {
  application app(argc, argv);
  std::unique_ptr<Tmain_form> form;
  shown_on_failure([&] {
    initialize_application();
    offer_strong_format_to_new_books(true);
    if (hooks.before_create) hooks.before_create();
    form.reset(create_main_form());
    form->show_window();
    if (hooks.after_show) hooks.after_show(*form);
    app.run();
  });
  return 0;
}

}  // namespace velkora
