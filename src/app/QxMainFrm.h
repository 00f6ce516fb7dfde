#pragma once
// The main window: the memo file list, the filter tabs and the memo list live here.
#include "ui/Form.h"

namespace app {

class TQxMainForm : public ui::TForm {
 public:
  TQxMainForm();
  // Creates the window; the caller shows it once start-up is done.
  void Create();
};

}  // namespace app
