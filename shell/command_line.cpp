#include "shell/command_line.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>

namespace shell {

std::optional<int> HandleCommandLine(int argc, char** argv) {
  if (argc <= 1) return std::nullopt;  // as a desktop entry starts it: nothing to read
  // Parsing needs an application object, but not one that opens a display.
  const QCoreApplication terminal(argc, argv);
  QCoreApplication::setApplicationVersion(QStringLiteral(VIZITKA_VERSION));

  QCommandLineParser parser;
  // "-platform" is one unknown option, not eight unknown letters.
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  parser.setApplicationDescription(QStringLiteral(
      "Моя визитка: the author's card and a map-area calculator, in two windows.\n"
      "Started without arguments, it shows the card window."));
  // Named here rather than by addHelpOption, which would offer --help-all and
  // with it Qt's own options, which this program refuses.
  const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                QStringLiteral("Show this help and exit."));
  const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                   QStringLiteral("Show the version and exit."));
  parser.addOption(help);
  parser.addOption(version);

  const QString name = QCoreApplication::applicationName();
  QString refusal;
  if (!parser.parse(QCoreApplication::arguments())) {
    refusal = parser.errorText();
  } else if (!parser.positionalArguments().isEmpty()) {
    refusal = QStringLiteral("Unexpected argument '%1'.").arg(parser.positionalArguments().constFirst());
  }
  if (!refusal.isEmpty()) {
    refusal.replace(QLatin1Char('\n'), QLatin1Char(' '));
    std::fprintf(stderr, "%s: %s Try '%s --help'.\n", qUtf8Printable(name), qUtf8Printable(refusal.trimmed()),
                 qUtf8Printable(name));
    return 2;
  }
  if (parser.isSet(help)) {
    std::fputs(qUtf8Printable(parser.helpText()), stdout);
  } else if (parser.isSet(version)) {
    std::printf("%s %s\n", qUtf8Printable(name), VIZITKA_VERSION);
  } else {
    return std::nullopt;  // only "--": nothing asked
  }
  return std::fflush(stdout) == 0 ? 0 : 1;
}

}  // namespace shell
