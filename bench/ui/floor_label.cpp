// The floor: a minimal Qt Widgets program showing one label of Japanese text
// in the program's font (IPA P Gothic through the same substitution), in a
// window of the prompt's size. It loads no Qt translation: that is a choice of
// the program, so its cost counts as the program's.
#include <QApplication>
#include <QFont>
#include <QLabel>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QString family = QStringLiteral("ＭＳ Ｐゴシック");
  QFont::insertSubstitutions(family, {QStringLiteral("IPAPGothic"), QStringLiteral("IPA Pゴシック")});
  QFont font(family);
  font.setPixelSize(12);
  QApplication::setFont(font);
  QLabel label(QStringLiteral("パスワードを入力してください"));
  label.resize(221, 120);
  label.show();
  return app.exec();
}
