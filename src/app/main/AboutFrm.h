#pragma once
// The about box: the program's icon, name and version, a line on what it is, and a link that
// opens the program's page in the browser. Shown modally; OK, Enter and Esc close it.
#include <functional>
#include <memory>
#include <string>

#include "ui/Buttons.h"
#include "ui/Form.h"
#include "ui/StdCtrls.h"

namespace app {

// The page the link opens.
inline constexpr char kHomePage[] = "https://quirnel.example.org/";

// "Quirnel version major.minor.release" of the version resource of fileName; 0.0.0 when the
// file has none (or is not there).
std::string ProductLine(const std::string& fileName);

class TAboutForm : public ui::TForm {
 public:
  TAboutForm();
  ~TAboutForm() override;

  // Makes the window, centred on owner (the screen without one), for the program's own file.
  void Create(ui::TWinControl* owner);

  ui::TLabel& ProductName() { return productName_; }
  ui::TLabel& UrlLabel() { return urlLabel_; }
  ui::TButton& OKButton() { return okButton_; }

  // What a click on the link does with the page: the shell opens it (replaceable for tests).
  std::function<void(const std::string& url)> OpenPage;

 private:
  ui::TPanel panel_;
  ui::TImage programIcon_;
  ui::TLabel productName_, description_, urlLabel_;
  ui::TButton okButton_;
};

// The about box for owner, until it is closed.
void ShowAboutBox(ui::TWinControl* owner);

}  // namespace app
