// The baseline: a Qt program that shows one window of the main window's size.
#include <QApplication>
#include <QWidget>

#include "first_paint.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  window.resize(471, 398);
  new velkora::bench::quit_after_first_paint(&window);
  window.show();
  return app.exec();
}
