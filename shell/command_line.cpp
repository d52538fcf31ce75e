#include "shell/command_line.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>

#include "shell/terminal.h"

namespace shell {

std::optional<int> HandleCommandLine(int argc, char** argv) {
  if (argc <= 1) return std::nullopt;  // as a desktop entry starts it: nothing to read
  AttachToTerminal();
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
    WriteToTerminal(stderr, QStringLiteral("%1: %2 Try '%1 --help'.\n").arg(name, refusal.trimmed()));
    return 2;
  }
  bool written = false;
  if (parser.isSet(help)) {
    written = WriteToTerminal(stdout, parser.helpText());
  } else if (parser.isSet(version)) {
    written = WriteToTerminal(stdout, QStringLiteral("%1 %2\n").arg(name, QStringLiteral(VIZITKA_VERSION)));
  } else {
    return std::nullopt;  // only "--": nothing asked
  }
  return written ? 0 : 1;
}

}  // namespace shell
