#pragma once

class Tfrm_forma1;
class Tfrm_f1;

// The program's two windows, set at start-up and each cleared as its window
// goes. A window's menu command asks for the other window by a signal; the
// shell's answer (Program) shows and hides the windows through these.
extern Tfrm_forma1* frm_forma1;
extern Tfrm_f1* frm_f1;
