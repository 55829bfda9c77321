// The grid of ui/platform/string_grid.h as the Qt face makes it: a
// QTableWidget, driven by tests as Qt. The face's own header: the forms
// cannot include it.
#pragma once

#include <QString>
#include <QTableWidget>
#include <functional>
#include <string>
#include <string_view>

#include "ui/platform/string_grid.h"

namespace velkora {

class string_grid : public QTableWidget {
  Q_OBJECT
 public:
  string_grid(QWidget* parent, int col_count, int row_count);

  int row_count() const { return rowCount() + 1; }
  void set_row_count(int count);

  int col() const { return col_; }
  int row() const { return row_; }
  void set_current(int col, int row);

  void set_cell(int col, int row, const QString& text);
  QString cell(int col, int row) const;
  // The same, in UTF-8.
  void set_cell(int col, int row, std::string_view text);
  std::string cell_text(int col, int row) const { return cell(col, row).toStdString(); }

  void set_col_width(int col, int width);
  void set_default_col_width(int width);
  void set_default_row_height(int height);

  std::function<void()> on_click;
  std::function<void()> on_open;    // on_open's
  std::function<void()> on_delete;  // on_delete_key's

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  struct cell_pos {
    int col, row;
  };
  cell_pos key_target(int key, Qt::KeyboardModifiers mods) const;
  bool body_cell_at(QPoint viewport_pos, cell_pos& out) const;
  void move_current(cell_pos to, bool move_anchor);
  void move_anchor(cell_pos to);
  void show_selection();
  int page_rows() const;
  int top_body_row() const;
  int last_visible_body_row() const;
  void raise_click();

  int col_ = 0, row_ = 1;
  cell_pos anchor_{0, 1};
  bool selecting_ = false;
};

}  // namespace velkora
