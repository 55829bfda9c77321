// The program with its first prompt answered once the prompt is on screen and
// VELKORA_BENCH_TYPING_MS more have passed with its event loop running (the
// user typing): prints "enter <CLOCK_MONOTONIC ns>" when it confirms
// VELKORA_BENCH_PASS_PHRASE, then "entries=<n>" once the main window is shown.
// Benchmark build only; the shipped velkora has no such path.
#include <QCoreApplication>
#include <QEventLoop>
#include <QLineEdit>
#include <QTimer>
#include <QWindow>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "store/entry_table.h"
#include "ui/application.h"
#include "ui/key_input.h"
#include "ui/main.h"
#include "ui/qt/qt_face.h"

namespace {

long long monotonic_ns() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return now.tv_sec * 1000000000LL + now.tv_nsec;
}

}  // namespace

int main(int argc, char** argv) {
  const char* phrase = std::getenv("VELKORA_BENCH_PASS_PHRASE");
  velkora::start_hooks hooks;
  hooks.before_create = [phrase] {
    velkora::set_modal_stand_in([phrase](velkora::form& shown) {
      auto& prompt = dynamic_cast<velkora::Tkey_input_form&>(shown);
      const QWidget& window = velkora::qt_window(prompt);
      while (!window.windowHandle() || !window.windowHandle()->isExposed())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
      const char* typing = std::getenv("VELKORA_BENCH_TYPING_MS");
      QEventLoop typing_time;
      QTimer::singleShot(typing ? std::atoi(typing) : 0, &typing_time, &QEventLoop::quit);
      typing_time.exec();
      prompt.key_edit->setText(QString::fromUtf8(phrase ? phrase : ""));
      std::printf("enter %lld\n", monotonic_ns());
      std::fflush(stdout);
      prompt.key_editKeyDown();
    });
  };
  hooks.after_show = [](velkora::Tmain_form&) {
    std::printf("entries=%d\n", static_cast<int>(velkora::entry_count));
    std::fflush(stdout);
  };
  return velkora::run_program(argc, argv, hooks);
}
