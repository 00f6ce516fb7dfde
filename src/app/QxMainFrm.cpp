#include "app/QxMainFrm.h"

namespace app {

// Other instances and plug-ins find the running window by this class name.
static const char kMainFormClass[] = "TQxMainForm";
static const char kMainFormTitle[] = "Quirnel";

TQxMainForm::TQxMainForm() : TForm(kMainFormClass) {
  SetMainForm(true);
}

void TQxMainForm::Create() {
  CreateForm(kMainFormTitle, 800, 600);
}

}  // namespace app
