// The floor: a minimal Qt Widgets program showing one label of Japanese text
// in the program's font (IPA P Gothic through the same substitution), in a
// window of the prompt's size. Qt maps it before loading any font. With
// FLOOR_SIZED_TO_TEXT set the label is sized to its text instead, which makes
// Qt load the fonts before the window maps. The floor loads no Qt
// translation: that is the program's choice, so its cost counts as the
// program's.
#include <QApplication>
#include <QFont>
#include <QLabel>
#include <cstdlib>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QString family = QStringLiteral("ＭＳ Ｐゴシック");
  QFont::insertSubstitutions(family, {QStringLiteral("IPAPGothic"), QStringLiteral("IPA Pゴシック")});
  QFont font(family);
  font.setPixelSize(12);
  QApplication::setFont(font);
  QLabel label(QStringLiteral("パスワードを入力してください"));
  if (const char* sized = std::getenv("FLOOR_SIZED_TO_TEXT"); !sized || !*sized) label.resize(221, 120);
  label.show();
  return app.exec();
}
