// The program's own start-up, as shell/main.cpp runs it, ending once the
// card's client area has painted.
#include "card/window/tfrm_forma1.h"
#include "shell/start.h"
#include "shell/windows.h"
#include "first_paint_probe.h"

int main(int argc, char** argv) {
  return shell::Main(argc, argv, [] { bench::ExitAfterFirstPaint(*frm_forma1->surface()); });
}
