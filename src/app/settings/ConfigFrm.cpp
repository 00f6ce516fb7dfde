#include "app/settings/ConfigFrm.h"

#include <algorithm>
#include <array>

#include "app/core/ProgramIds.h"
#include "app/settings/ConfigPages.h"
#include "ui/Buttons.h"
#include "ui/ListView.h"
#include "ui/PageControl.h"
#include "ui/StdCtrls.h"
#include "ui/TreeView.h"

namespace app {

namespace {

constexpr int kClientWidth = 630;
constexpr int kClientHeight = 575;

struct TPageInfo {
  const char* Entry;  // the tree entry and the page's caption
  std::vector<const char*> SubTabs;
};

// The tree's entries in order, each with the tabs of its page.
const std::array<TPageInfo, 7>& Pages() {
  static const std::array<TPageInfo, 7> pages = {{
      {"全般", {"一般"}},
      {"メモリスト", {"一般", "カテゴリ"}},
      {"色", {"一般"}},
      {"外部ツール", {"一般"}},
      {"キーボード", {"一般", "その他"}},
      {"エディタ", {"一般", "表示", "色", "ポップアップ", "キーワード強調"}},
      {"ツールバー", {"一般"}},
  }};
  return pages;
}

}  // namespace

// The frame: the tree, the pages with their tabs, OK and Cancel; the pages' controls belong
// to the four page objects.
class TConfigPages {
 public:
  explicit TConfigPages(TConfigForm& form)
      : parts(form, form.Font(), *form.working_, form.categories_, form.actions_),
        bound(parts),
        colors(parts),
        keys(parts),
        lists(parts) {
    bound.OnCheckChanged = [this](const std::string& control) {
      if (control == "chkDrawMemoIcons") lists.MemoIconsEnabled(parts.Working.DrawMemoIcons);
    };
  }

  ~TConfigPages() { parts.DestroyControls(); }

  // Every control, for a client area of width x height.
  void Build(TConfigForm& form, int width, int height) {
    const int margin = parts.U(8);
    const int buttonHeight = parts.U(25);
    const int panelHeight = buttonHeight + 2 * margin;
    auto& panel = parts.Make<ui::TPanel>("", form, 0, height - panelHeight, width, panelHeight);
    panel.SetBevelOuter(ui::TBevelCut::bvNone);
    panel.SetAlign(ui::TAlign::alBottom);
    auto& label = parts.Make<ui::TLabel>("", form, margin, margin, 10, 10);
    label.SetCaption("設定のカテゴリ(&Q)");
    // The tree as wide as its entries need (and its label), beside it the pages.
    int treeWidth = std::max(parts.U(130), label.Width());
    for (const TPageInfo& info : Pages())
      treeWidth = std::max(treeWidth, parts.TextWidth(info.Entry) + parts.U(40));
    const int treeTop = label.Top() + label.Height() + parts.U(4);
    tree = &parts.Make<ui::TTreeView>("TreeView1", form, margin, treeTop, treeWidth,
                                      height - panelHeight - treeTop - parts.U(4));
    label.SetFocusControl(tree);
    tree->OnChange = [this](auto&&...) { TreeChanged(); };

    const int pagesLeft = margin + treeWidth + margin;
    pageControl = &parts.Make<ui::TPageControl>(
        "PageControl1", form, pagesLeft, margin, width - pagesLeft - margin,
        height - panelHeight - margin - parts.U(4),
        [](ui::TPageControl& p) { p.SetFlatButtons(true); });
    // Hidden pages are laid out only when they show: each gets its size here, so that its
    // controls are placed in the room they will have.
    const ui::TRect pageRect = pageControl->AlignRect();
    sheets.clear();
    for (const TPageInfo& info : Pages()) {
      // The tree chooses the page: its tab is hidden.
      ui::TTabSheet& page = parts.MakeSheet(*pageControl, info.Entry, false);
      page.SetBoundsRect(pageRect);
      auto& tabs =
          parts.Make<ui::TPageControl>("", page, 0, 0, pageRect.Width(), pageRect.Height());
      tabs.SetAlign(ui::TAlign::alClient);
      for (const char* tab : info.SubTabs) {
        ui::TTabSheet& sheet = parts.MakeSheet(tabs, tab);
        sheet.SetBoundsRect(tabs.AlignRect());
        sheets.push_back(&sheet);
        // The controls of a page without further tabs are bound under the entry's name.
        BuildTab(info.SubTabs.size() == 1 ? std::string(info.Entry)
                                          : std::string(info.Entry) + " " + tab,
                 sheet);
      }
    }

    // OK and Cancel at the bottom right, each as wide as its caption needs.
    auto& cancel = parts.Make<ui::TButton>("btnCancel", panel, 0, margin, 10, buttonHeight);
    cancel.SetAction(&parts.Action("actCancel"));
    auto& ok = parts.Make<ui::TButton>("btnOK", panel, 0, margin, 10, buttonHeight);
    ok.SetAction(&parts.Action("actOk"));
    int right = width - margin;
    for (ui::TButton* b : {&cancel, &ok}) {
      const int w = std::max(parts.U(80), b->FitWidth());
      b->SetBounds(right - w, margin, w, buttonHeight);
      right -= w + margin;
    }
    ok.SetDefault(true);
    cancel.SetCancel(true);
  }

  // How much wider and higher the client area must be for every page to hold its controls.
  std::pair<int, int> Overflow() const {
    const int margin = parts.U(8);
    int wider = 0, higher = 0;
    for (const ui::TTabSheet* sheet : sheets) {
      for (const ui::TWinControl* c : sheet->Controls()) {
        const ui::TRect r = c->BoundsRect();
        wider = std::max(wider, r.Right + margin - sheet->ClientWidth());
        higher = std::max(higher, r.Bottom + margin - sheet->ClientHeight());
      }
    }
    return {wider, higher};
  }

  void BuildTab(const std::string& page, ui::TTabSheet& sheet) {
    if (page == "色") return colors.BuildGeneral(sheet);
    if (page == "エディタ 色") return colors.BuildEditor(sheet);
    if (page == "キーボード 一般") return keys.Build(sheet);
    if (page == "ツールバー") return lists.BuildToolBar(sheet);
    const int y = bound.Build(page, sheet);
    if (page == "メモリスト カテゴリ") lists.BuildMemoIcons(sheet, y);
    if (page == "エディタ キーワード強調") lists.BuildKeywords(sheet, y);
  }

  // The page of the selected entry shows.
  void TreeChanged() {
    const auto& roots = tree->Roots();
    const auto it = std::find(roots.begin(), roots.end(), tree->Selected());
    if (it != roots.end()) pageControl->SetActivePageIndex(static_cast<int>(it - roots.begin()));
  }

  void Show() {
    tree->Clear();
    for (const TPageInfo& info : Pages()) tree->Add(nullptr, info.Entry);
    auto& titleHelper = parts.Get<ui::TCheckBox>("chkUseTitleHelper");
    titleHelper.SetHint(
        "タイトル入力時に上下キーを押すと、以下のカテゴリを巡回します。\r\n"
        "良く使うカテゴリを登録しておくと便利です。");
    keys.Fill();
    lists.Fill();
    // Check boxes run their click handlers as they are set, so what they enable follows.
    bound.Fill();
    colors.Fill();
    tree->SetSelected(tree->Roots().front());
    parts.Form.SetActiveControl(tree);
  }

  TConfigParts parts;
  TBoundPages bound;
  TColorPages colors;
  TKeyPage keys;
  TListPages lists;
  ui::TTreeView* tree = nullptr;
  ui::TPageControl* pageControl = nullptr;
  std::vector<ui::TTabSheet*> sheets;  // the pages that hold controls
};

std::vector<qx::TActionItem> ActionItemsOf(const ui::TActionList& list) {
  std::vector<qx::TActionItem> items;
  for (const auto& a : list) {
    items.push_back({a->Name(), a->Category(), a->Caption(), a->Hint(), a->Tag()});
  }
  return items;
}

TConfigForm::TConfigForm(qx::TConfig& config, TConfigDialogContext context)
    : TForm(qx::ids::kConfigFormClass),
      config_(config),
      context_(std::move(context)),
      working_(std::make_unique<qx::TConfig>(config.FileName)) {
  working_->Assign(config);
  for (const qx::TActionItem& a : context_.Actions) categories_.AddAction(a);
}

TConfigForm::~TConfigForm() {
  // The windows first, while every control their last notifications look up is still there;
  // then the controls and the pages.
  DestroyHandle();
  pages_.reset();
}

void TConfigForm::MakeActions() {
  TConfigParts& p = pages_->parts;
  p.AddAction("actOk", "OK(&O)", qx::ids::cmdCfgOk, [this] { Ok(); });
  p.AddAction("actCancel", "キャンセル", qx::ids::cmdCfgCancel, [this] { Cancel(); });
  pages_->bound.MakeActions();
  pages_->colors.MakeActions();
  pages_->keys.MakeActions();
  pages_->lists.MakeActions(context_.ProgramFolder);
}

void TConfigForm::Create() {
  SetBorderStyle(ui::TBorderStyle::bsDialog);
  SetPosition(context_.Owner ? ui::TPosition::poOwnerFormCenter : ui::TPosition::poScreenCenter);
  SetOwnerForm(context_.Owner);
  AddActionList(actions_);
  pages_ = std::make_unique<TConfigPages>(*this);
  MakeActions();
  // The design's size in the dialog's font; larger when some page needs more room for its
  // texts, and then laid out again in that room.
  int width = pages_->parts.U(kClientWidth), height = pages_->parts.U(kClientHeight);
  const auto frame = [](int w, int h) {
    RECT r{0, 0, w, h};
    AdjustWindowRectEx(&r, WS_POPUP | WS_CAPTION | WS_SYSMENU, FALSE, WS_EX_DLGMODALFRAME);
    return r;
  };
  RECT r = frame(width, height);
  CreateForm("Quirnelの設定", r.right - r.left, r.bottom - r.top);
  pages_->Build(*this, width, height);
  const auto [wider, higher] = pages_->Overflow();
  if (wider > 0 || higher > 0) {
    pages_->parts.DestroyControls();
    width += std::max(wider, 0);
    height += std::max(higher, 0);
    r = frame(width, height);
    SetBounds(Left(), Top(), r.right - r.left, r.bottom - r.top);
    pages_->Build(*this, width, height);
  }
  OnShow = [this](ui::TForm&) { FormShow(); };
}

void TConfigForm::FormShow() {
  if (FirstShow()) pages_->Show();
}

ui::TWinControl* TConfigForm::Control(const std::string& name) const {
  return pages_ ? pages_->parts.Find(name) : nullptr;
}

void TConfigForm::Ok() {
  pages_->bound.StoreAtOk();
  pages_->lists.StoreAtOk();
  config_.Assign(*working_);
  SetModalResult(ui::TModalResult::mrOk);
}

void TConfigForm::Cancel() {
  // Esc ends an edit of a caption in place, and nothing else: the dialog keeps its changes.
  for (ui::TListView* list : pages_->lists.EditableLists()) {
    if (list->IsEditing()) {
      list->CancelEditCaption();
      return;
    }
  }
  SetModalResult(ui::TModalResult::mrCancel);
}

bool ShowConfigDialog(qx::TConfig& config, const TConfigDialogContext& context) {
  TConfigForm form(config, context);
  form.Create();
  return form.ShowModal() == ui::TModalResult::mrOk;
}

}  // namespace app
