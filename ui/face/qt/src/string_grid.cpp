#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <algorithm>

#include "qt_text.h"
#include "ui/qt/qt_controls.h"
#include "ui/qt/qt_string_grid.h"

namespace velkora {

string_grid::string_grid(QWidget* parent, int col_count, int row_count) : QTableWidget(parent) {
  setColumnCount(col_count);
  setRowCount(std::max(row_count, 2) - 1);
  verticalHeader()->hide();
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  QHeaderView* header = horizontalHeader();
  header->setSectionsClickable(false);
  header->setSectionsMovable(false);
  header->setHighlightSections(false);
  header->setStretchLastSection(false);
  header->setSectionResizeMode(QHeaderView::Interactive);
  header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionMode(QAbstractItemView::ContiguousSelection);
  setSelectionBehavior(QAbstractItemView::SelectItems);
  setTabKeyNavigation(false);
  setCornerButtonEnabled(false);
  setWordWrap(false);
  setShowGrid(true);
  for (int c = 0; c < col_count; ++c) setHorizontalHeaderItem(c, new QTableWidgetItem());
  show_selection();
}

void string_grid::set_row_count(int count) {
  count = std::max(count, 2);
  setRowCount(count - 1);
  if (row_ >= count) row_ = count - 1;
  anchor_ = {col_, row_};
  show_selection();
}

void string_grid::set_current(int col, int row) {
  move_current({std::clamp(col, 0, columnCount() - 1), std::clamp(row, 1, rowCount())}, true);
}

void string_grid::set_cell(int col, int row, const QString& text) {
  if (row == 0) {
    horizontalHeaderItem(col)->setText(text);
    return;
  }
  QTableWidgetItem* it = item(row - 1, col);
  if (!it) {
    it = new QTableWidgetItem();
    it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    setItem(row - 1, col, it);
  }
  it->setText(text);
}

void string_grid::set_cell(int col, int row, std::string_view text) { set_cell(col, row, qt_text(text)); }

void string_grid::set_default_col_width(int width) { horizontalHeader()->setDefaultSectionSize(width); }

QString string_grid::cell(int col, int row) const {
  const QTableWidgetItem* it = row == 0 ? horizontalHeaderItem(col) : item(row - 1, col);
  return it ? it->text() : QString();
}

void string_grid::set_col_width(int col, int width) { setColumnWidth(col, width); }

void string_grid::set_default_row_height(int height) {
  verticalHeader()->setMinimumSectionSize(height);
  verticalHeader()->setDefaultSectionSize(height);
  horizontalHeader()->setFixedHeight(height);
}

string_grid::cell_pos string_grid::key_target(int key, Qt::KeyboardModifiers mods) const {
  const bool ctrl = mods & Qt::ControlModifier;
  const int last_col = columnCount() - 1;
  const int last_row = rowCount();
  cell_pos to{col_, row_};
  switch (key) {
    case Qt::Key_Up:
      to.row -= 1;
      break;
    case Qt::Key_Down:
      to.row += 1;
      break;
    case Qt::Key_Left:
      to.col = ctrl ? 0 : to.col - 1;
      break;
    case Qt::Key_Right:
      to.col = ctrl ? last_col : to.col + 1;
      break;
    case Qt::Key_Home:
      to = ctrl ? cell_pos{0, 1} : cell_pos{0, row_};
      break;
    case Qt::Key_End:
      to = ctrl ? cell_pos{last_col, last_row} : cell_pos{last_col, row_};
      break;
    case Qt::Key_PageUp:
      to.row = ctrl ? top_body_row() : to.row - page_rows();
      break;
    case Qt::Key_PageDown:
      to.row = ctrl ? last_visible_body_row() : to.row + page_rows();
      break;
    default:
      break;
  }
  return {std::clamp(to.col, 0, last_col), std::clamp(to.row, 1, last_row)};
}

void string_grid::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  const auto mods = event->modifiers();
  if ((key == Qt::Key_Up || key == Qt::Key_Down) && (mods & Qt::ControlModifier)) {
    QScrollBar* bar = verticalScrollBar();
    bar->setValue(bar->value() + (key == Qt::Key_Up ? -bar->singleStep() : bar->singleStep()));
    event->accept();
    return;
  }
  switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: {
      event->accept();
      cell_pos to = key_target(key, mods);
      if (to.col == col_ && to.row == row_) return;
      move_current(to, !(mods & Qt::ShiftModifier));
      scrollTo(model()->index(row_ - 1, col_));
      raise_click();
      return;
    }
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if ((mods & ~Qt::KeypadModifier) != Qt::NoModifier || !on_open) return event->ignore();
      event->accept();
      on_open();
      return;
    case Qt::Key_Delete:
      if (!on_delete) return event->ignore();
      event->accept();
      on_delete();
      return;
    default:
      event->ignore();  // no typing search, no editing
  }
}

void string_grid::mousePressEvent(QMouseEvent* event) {
  event->accept();
  cell_pos hit{};
  if (event->button() != Qt::LeftButton || !body_cell_at(event->position().toPoint(), hit)) return;
  // The view would scroll to the new current cell at once, sliding another
  // cell under the pointer while the button is still down.
  const bool scrolls = hasAutoScroll();
  setAutoScroll(false);
  if (event->modifiers() & Qt::ShiftModifier)
    move_anchor(hit);
  else
    move_current(hit, true);
  setAutoScroll(scrolls);
  selecting_ = true;
}

void string_grid::mouseMoveEvent(QMouseEvent* event) {
  event->accept();
  cell_pos hit{};
  if (selecting_ && (event->buttons() & Qt::LeftButton) && body_cell_at(event->position().toPoint(), hit))
    move_anchor(hit);
}

void string_grid::mouseReleaseEvent(QMouseEvent* event) {
  event->accept();
  if (event->button() != Qt::LeftButton || !selecting_) return;
  selecting_ = false;
  raise_click();
  scrollTo(model()->index(row_ - 1, col_));
}

// The second press of a double click starts no selection, so it raises no
// click; on a body cell it opens.
void string_grid::mouseDoubleClickEvent(QMouseEvent* event) {
  event->accept();
  cell_pos hit{};
  if (event->button() == Qt::LeftButton && body_cell_at(event->position().toPoint(), hit) && on_open) on_open();
}

bool string_grid::body_cell_at(QPoint viewport_pos, cell_pos& out) const {
  QModelIndex index = indexAt(viewport_pos);
  if (!index.isValid()) return false;
  out = {index.column(), index.row() + 1};
  return true;
}

void string_grid::move_current(cell_pos to, bool move_anchor_too) {
  col_ = to.col;
  row_ = to.row;
  if (move_anchor_too) anchor_ = to;
  show_selection();
}

void string_grid::move_anchor(cell_pos to) {
  anchor_ = to;
  show_selection();
}

void string_grid::show_selection() {
  QItemSelectionModel* selection = selectionModel();
  if (!selection || rowCount() == 0 || columnCount() == 0) return;
  QModelIndex first = model()->index(std::min(row_, anchor_.row) - 1, std::min(col_, anchor_.col));
  QModelIndex last = model()->index(std::max(row_, anchor_.row) - 1, std::max(col_, anchor_.col));
  selection->setCurrentIndex(model()->index(row_ - 1, col_), QItemSelectionModel::NoUpdate);
  selection->select(QItemSelection(first, last), QItemSelectionModel::ClearAndSelect);
}

int string_grid::page_rows() const {
  const int height = rowCount() > 0 ? rowHeight(0) : 1;
  return std::max(1, viewport()->height() / std::max(1, height));
}

int string_grid::top_body_row() const {
  const int top = rowAt(0);
  return top < 0 ? 1 : top + 1;
}

int string_grid::last_visible_body_row() const {
  const int bottom_edge = viewport()->height();
  int last = rowAt(bottom_edge - 1);
  if (last < 0) last = rowCount() - 1;
  if (last > rowAt(0) && rowViewportPosition(last) + rowHeight(last) > bottom_edge) --last;
  return last + 1;
}

void string_grid::raise_click() {
  if (on_click) on_click();
}

string_grid* make_string_grid(widget* parent, int col_count, int row_count) {
  return new string_grid(qt_parent(parent), col_count, row_count);
}

}  // namespace velkora

// Written once for both faces, over the definitions above.
#include "grid_functions.h"
