#pragma once
// What the pages of the settings dialog share: the working copy, the commands handed in, the
// dialog's own actions and its controls, each made under its name (ConfigControlId gives its
// control id, so tests find it) and found again by that name.
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "app/core/settings/ConfigBindings.h"
#include "app/core/settings/KeyAssignment.h"
#include "memo-store/settings/Cfg.h"
#include "ui/Canvas.h"
#include "ui/Font.h"
#include "ui/ListView.h"
#include "ui/PageControl.h"
#include "ui/WinControl.h"
#include "ui/core/Actions.h"

namespace app {

class TConfigForm;

class TConfigParts {
 public:
  TConfigParts(TConfigForm& form, const ui::TFont& font, qx::TConfig& working,
               const qx::TActionCategoryList& categories, ui::TActionList& actions)
      : Form(form), Font(font), Working(working), Categories(categories), Actions(actions) {}
  TConfigParts(const TConfigParts&) = delete;
  TConfigParts& operator=(const TConfigParts&) = delete;
  ~TConfigParts() { DestroyControls(); }
  // The controls go, children first (before what they show, such as image lists).
  void DestroyControls() {
    byName_.clear();
    while (!owned_.empty()) owned_.pop_back();
  }

  // Makes a control of the dialog: name "" for one that nothing looks up (labels). setup runs
  // before the window is made, for what must be set by then (a combo box's style).
  template <class T, class Setup = std::nullptr_t>
  T& Make(const std::string& name, ui::TWinControl& parent, int left, int top, int width,
          int height, Setup setup = nullptr) {
    auto control = std::make_unique<T>();
    T& c = *control;
    if (!name.empty()) c.SetControlId(qx::ConfigControlId(name));
    c.SetBounds(left, top, width, height);
    if constexpr (!std::is_same_v<Setup, std::nullptr_t>) setup(c);
    owned_.push_back(std::move(control));
    c.Create(parent);
    if (!name.empty()) byName_[name] = &c;
    return c;
  }

  // A page of pages, last; a page without a tab shows only when chosen from code.
  ui::TTabSheet& MakeSheet(ui::TPageControl& pages, const std::string& caption, bool tab = true) {
    auto sheet = std::make_unique<ui::TTabSheet>();
    ui::TTabSheet& s = *sheet;
    s.SetTabVisible(tab);
    owned_.push_back(std::move(sheet));
    pages.AddSheet(s, caption);
    return s;
  }

  // A list in report view with one column; editable lists take captions edited in place.
  ui::TListView& MakeReportList(const char* name, ui::TWinControl& parent, int left, int top,
                                int width, int height, const char* column, int columnWidth,
                                bool headers, bool editable) {
    auto& list = Make<ui::TListView>(name, parent, left, top, width, height, [&](ui::TListView& l) {
      l.SetViewStyle(ui::TViewStyle::vsReport);
      l.SetShowColumnHeaders(headers);
      l.SetReadOnly(!editable);
    });
    list.SetRowSelect(true);
    list.SetHideSelection(false);
    list.AddColumn(column, columnWidth);
    return list;
  }

  // The pages are drawn for the default font: a length of that drawing in the dialog's font.
  int U(int design) const { return ui::ScaledForFont(design, Font); }
  // Texts in the dialog's font: a caption's width (its "&" no character), a line's height.
  int TextWidth(std::string_view text) const { return ui::MeasureText(Font, text).Width(); }
  int LineHeight() const { return ui::MeasureText(Font, "0").Height(); }

  ui::TWinControl* Find(const std::string& name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
  }
  template <class T>
  T& Get(const std::string& name) const {
    T* c = dynamic_cast<T*>(Find(name));
    if (!c) throw std::logic_error("settings dialog: no control " + name);
    return *c;
  }

  // One of the dialog's actions, with its fixed command id.
  ui::TAction& AddAction(const char* name, const char* caption, int id,
                         std::function<void()> execute, std::function<bool()> enabled = nullptr) {
    auto action = std::make_unique<ui::TAction>(name);
    action->SetCaption(caption);
    action->SetId(id);
    action->OnExecute = [execute = std::move(execute)](ui::TAction&) { execute(); };
    if (enabled) {
      action->OnUpdate = [enabled = std::move(enabled)](ui::TAction& a) {
        a.SetEnabled(enabled());
      };
    }
    return Actions.Add(std::move(action));
  }
  ui::TAction& Action(const std::string& name) const {
    ui::TAction* a = Actions.Find(name);
    if (!a) throw std::logic_error("settings dialog: no action " + name);
    return *a;
  }

  TConfigForm& Form;
  const ui::TFont Font;  // the dialog's, which every control shows
  qx::TConfig& Working;
  const qx::TActionCategoryList& Categories;
  ui::TActionList& Actions;

 private:
  std::vector<std::unique_ptr<ui::TWinControl>> owned_;
  std::map<std::string, ui::TWinControl*> byName_;
};

}  // namespace app
