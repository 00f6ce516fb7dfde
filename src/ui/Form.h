#pragma once
// A top-level window: a frame with a caption whose close can be vetoed, and whose destruction
// ends the application when it is the main form.
#include <functional>

#include "ui/WinControl.h"

namespace ui {

class TForm : public TWinControl {
 public:
  explicit TForm(std::string className) : className_(std::move(className)) {}

  const std::string& ClassName() const { return className_; }
  // Creates the frame window (hidden) with the given caption and size.
  void CreateForm(const std::string& caption, int width, int height);
  // Asks OnCloseQuery, then OnClose, then destroys the window.
  void Close();

  bool IsMainForm() const { return mainForm_; }
  void SetMainForm(bool value) { mainForm_ = value; }

  std::function<void(TForm& sender)> OnCreate;
  std::function<void(TForm& sender, bool& canClose)> OnCloseQuery;
  std::function<void(TForm& sender)> OnClose;
  std::function<void(TForm& sender)> OnDestroy;

 protected:
  LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
  void HandleDestroyed() override;

 private:
  std::string className_;
  bool mainForm_ = false;
};

}  // namespace ui
