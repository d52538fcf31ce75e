#pragma once

class Tfrm_forma1;
class Tfrm_f1;

// The program's two windows, set at start-up and valid until it ends; the
// menu commands reach the other window through these.
extern Tfrm_forma1* frm_forma1;
extern Tfrm_f1* frm_f1;
