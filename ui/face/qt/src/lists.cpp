#include <QHeaderView>
#include <QSignalBlocker>
#include <utility>

#include "qt_text.h"
#include "ui/platform/check_list.h"
#include "ui/platform/choice_box.h"
#include "ui/qt/qt_controls.h"

namespace velkora {
namespace {

template <typename Control>
Control* placed(Control* control, design_rect place) {
  control->setGeometry(place.left, place.top, place.width, place.height);
  if (control->parentWidget() && control->parentWidget()->isVisible()) control->show();
  return control;
}

}  // namespace

choice_box* make_choice_box(widget* parent, design_rect place, const std::vector<std::string>& items) {
  auto* c = new choice_box(qt_parent(parent));
  set_choice_items(*c, items, 0);
  return placed(c, place);
}

void set_choice_items(choice_box& c, const std::vector<std::string>& items, int index) {
  const QSignalBlocker quiet(c);
  c.clear();
  for (const std::string& item : items) c.addItem(qt_text(item));
  c.setCurrentIndex(index);
}

int choice_index(const choice_box& c) { return c.currentIndex(); }

void set_choice_index(choice_box& c, int index) {
  const QSignalBlocker quiet(c);
  c.setCurrentIndex(index);
}

// activated is the user's choice alone; currentIndexChanged also the program's.
void on_choice(choice_box& c, std::function<void()> action) {
  QObject::connect(&c, &QComboBox::activated, &c, [action = std::move(action)](int) { action(); });
}

check_list* make_check_list(widget* parent, design_rect place, const std::vector<list_column>& columns) {
  auto* l = new check_list(qt_parent(parent));
  l->setRootIsDecorated(false);
  l->setUniformRowHeights(true);
  l->setSelectionMode(QAbstractItemView::SingleSelection);
  l->setEditTriggers(QAbstractItemView::NoEditTriggers);
  l->setColumnCount(static_cast<int>(columns.size()));
  QStringList titles;
  for (const list_column& c : columns) titles << qt_text(c.title);
  l->setHeaderLabels(titles);
  l->header()->setStretchLastSection(true);
  for (std::size_t i = 0; i < columns.size(); ++i) l->setColumnWidth(static_cast<int>(i), columns[i].width);
  QObject::connect(l, &QTreeWidget::itemChanged, l, [l](QTreeWidgetItem*, int column) {
    if (column == 0 && l->checked) l->checked();
  });
  return placed(l, place);
}

void set_list_rows(check_list& l, const std::vector<std::vector<std::string>>& rows, const std::vector<bool>& checked) {
  const QSignalBlocker quiet(l);
  l.clear();
  QList<QTreeWidgetItem*> items;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    auto* item = new QTreeWidgetItem();
    for (std::size_t c = 0; c < rows[r].size(); ++c) item->setText(static_cast<int>(c), qt_text(rows[r][c]));
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    item->setCheckState(0, r < checked.size() && checked[r] ? Qt::Checked : Qt::Unchecked);
    items << item;
  }
  l.addTopLevelItems(items);
  if (!items.isEmpty()) l.setCurrentItem(items.front());
}

int list_row_count(const check_list& l) { return l.topLevelItemCount(); }

bool row_checked(const check_list& l, int row) { return l.topLevelItem(row)->checkState(0) == Qt::Checked; }

void on_check(check_list& l, std::function<void()> action) { l.checked = std::move(action); }

}  // namespace velkora
