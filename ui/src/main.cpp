#include "ui/main.h"

#include <QChildEvent>
#include <QCloseEvent>
#include <QEvent>
#include <QHeaderView>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <utility>

#include "controls.h"
#include "main_start.h"
#include "one_shot.h"
#include "store/data_file.h"
#include "store/entry_table.h"
#include "ui/platform/clipboard.h"
#include "ui/platform/dialogs.h"
#include "ui/platform/form.h"
#include "ui/platform/string_grid.h"
#include "ui/platform/text.h"

namespace velkora {

Tmain_form* main_form = nullptr;
std::int32_t show_passwd = 0;

namespace {

// Calls the main form's FormResize whenever its client area changes size.
class resize_watch : public QObject {
 public:
  explicit resize_watch(Tmain_form* owner) : QObject(owner), owner_(owner) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Resize) owner_->FormResize();
    return QObject::eventFilter(watched, event);
  }

 private:
  Tmain_form* owner_;
};

// Set by new_main_form_built_after_first_prompt for the next Tmain_form.
bool build_after_first_prompt = false;

// Builds the main form's menu and controls once a window it owns (the first
// prompt) has painted, from the event loop while the user types, or at the
// latest when that window hides. The prompt thus reaches the screen before
// the grid, which needs the font database, is made.
void build_after_first_window(Tmain_form* owner, std::function<void()> build) {
  new one_shot_filter(owner, owner, std::move(build), [owner](one_shot_filter& f, QObject* watched, QEvent* event) {
    if (watched == owner) {
      if (event->type() == QEvent::ChildAdded)
        if (QObject* child = static_cast<QChildEvent*>(event)->child(); child->isWidgetType()) f.watch(child);
    } else if (static_cast<QWidget*>(watched)->isWindow()) {
      if (event->type() == QEvent::Paint) QTimer::singleShot(0, &f, [&f] { f.fire(); });
      if (event->type() == QEvent::Hide) f.fire();
    }
  });
}

// The closing question: what is not in the data file, entries, a pass
// phrase change or both.
QString unsaved_text(bool table, bool key) {
  if (!key) return QStringLiteral("保存されていない変更があります。終了すると失われます。終了しますか？");
  if (!table)
    return QStringLiteral(
        "パスワードの変更が保存されていません。終了すると失われ、データファイルは元のパスワードのままです。"
        "終了しますか？");
  return QStringLiteral(
      "保存されていない変更があり、パスワードの変更も保存されていません。"
      "終了すると失われ、データファイルは元のパスワードのままです。終了しますか？");
}

QPushButton* make_tool_button(QWidget* parent, const char* text, int left, std::function<void()> on_click) {
  QPushButton* button = make_button(parent, QString::fromUtf8(text), QRect(left, 0, 65, 25), std::move(on_click));
  button->setAutoDefault(false);
  return button;
}

}  // namespace

Tmain_form::Tmain_form(QWidget* parent)
    : QMainWindow(parent), SaveDialog(this, file_dialog_kind::save), OpenDialog(this, file_dialog_kind::open) {
  main_form = this;
  setWindowTitle(QStringLiteral("Velkora"));
  apply_form_look(this);
  set_outer_size(this, QSize(471, 398));
  auto build = [this] {
    create_menu();
    create_controls();
    client->installEventFilter(new resize_watch(this));
  };
  if (std::exchange(build_after_first_prompt, false))
    build_after_first_window(this, build);
  else
    build();
}

Tmain_form* new_main_form_built_after_first_prompt() {
  build_after_first_prompt = true;
  return new Tmain_form();
}

void finish_main_form(Tmain_form& form) {
  for (QObject* child : form.children())
    if (auto* watch = dynamic_cast<one_shot_filter*>(child)) watch->fire();
}

Tmain_form::~Tmain_form() {
  if (main_form == this) main_form = nullptr;
}

void Tmain_form::closeEvent(QCloseEvent* event) {
  const bool table = table_unsaved(), key = key_unsaved();
  const bool leave = (!table && !key) || MessageBox(unsaved_text(table, key), application_title());
  if (leave)
    event->accept();
  else
    event->ignore();
}

void Tmain_form::create_menu() {
  MainMenu1 = menuBar();
  auto item = [this](QMenu* menu, const char* caption, void (Tmain_form::*handler)()) {
    QAction* action = menu->addAction(QString::fromUtf8(caption));
    connect(action, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
    return action;
  };
  File1 = MainMenu1->addMenu(QStringLiteral("データ(&D)"));
  N1 = item(File1, "データ追加(&A)", &Tmain_form::add_buttonClick);
  C1 = item(File1, "データ変更(&C)", &Tmain_form::change_buttonClick);
  D1 = item(File1, "データ削除(&D)", &Tmain_form::del_buttonClick);
  CSVE1 = item(File1, "CSV出力(&E)", &Tmain_form::CSVE1Click);
  CSVI1 = item(File1, "CSV入力(&I)", &Tmain_form::CSVI1Click);
  P1 = MainMenu1->addMenu(QStringLiteral("設定(&E)"));
  C2 = item(P1, "管理パスワード変更(&C)", &Tmain_form::change_pass_buttonClick);
  Show1 = item(P1, "表示(&D)", &Tmain_form::Show1Click);
  V1 = MainMenu1->addAction(QStringLiteral("バージョン(&V)"));
  connect(V1, &QAction::triggered, this, [this] { ver_buttonClick(); });
}

void Tmain_form::create_controls() {
  client = new QWidget(this);
  setCentralWidget(client);
  passwd_grid = new string_grid(client, 3, 2);
  passwd_grid->horizontalHeader()->setDefaultSectionSize(128);
  passwd_grid->set_default_row_height(20);
  passwd_grid->set_col_width(0, 135);
  passwd_grid->set_col_width(1, 149);
  passwd_grid->set_col_width(2, 149);
  passwd_grid->setGeometry(0, 32, 457, 313);
  passwd_grid->on_click = [this] { passwd_gridClick(); };
  add_button = make_tool_button(client, "追加", 8, [this] { add_buttonClick(); });
  change_button = make_tool_button(client, "変更", 80, [this] { change_buttonClick(); });
  del_button = make_tool_button(client, "削除", 392, [this] { del_buttonClick(); });
  setTabOrder(passwd_grid, add_button);
  setTabOrder(add_button, del_button);
  setTabOrder(del_button, change_button);
  passwd_grid->setFocus();
}

void Tmain_form::FormResize() {
  add_button->move(5, 3);
  change_button->move(add_button->x() + add_button->width() + 5, 3);
  del_button->move(client->width() - del_button->width() - 5, 3);
  const int grid_top = add_button->y() + add_button->height() + 5;
  passwd_grid->setGeometry(0, grid_top, client->width(), client->height() - grid_top);
}

void Tmain_form::passwd_gridClick() {
  const int row = passwd_grid->row();
  if (row < 1 || row > entry_count) return;
  const entry& e = entry_table[row - 1];
  switch (passwd_grid->col()) {
    case 0:
      set_clipboard_text(field_text(e.target));
      break;
    case 1:
      set_clipboard_text(field_text(e.id));
      break;
    case 2:
      set_clipboard_text(field_text(e.passwd));
      break;
    default:
      break;
  }
}

void Tmain_form::Show1Click() {
  show_passwd = (show_passwd + 1) & 1;
  show_data();
}

void Tmain_form::ver_buttonClick() { ShowMessage(QStringLiteral("Velkora Ver0.2")); }

void show_and_save() {
  show_data();
  save_data();
}

void show_data() {
  if (!main_form) return;
  string_grid* grid = main_form->passwd_grid;
  grid->set_row_count(entry_count == 0 ? 2 : entry_count + 1);
  for (int i = 0; i < entry_count; ++i) {
    const entry& e = entry_table[i];
    grid->set_cell(0, i + 1, from_cp932(field_text(e.target)));
    grid->set_cell(1, i + 1, from_cp932(field_text(e.id)));
    grid->set_cell(2, i + 1, show_passwd == 1 ? from_cp932(field_text(e.passwd)) : QString::fromLatin1(password_mask));
  }
  if (entry_count == 0)
    for (int c = 0; c < 3; ++c) grid->set_cell(c, 1, QString());
}

}  // namespace velkora
