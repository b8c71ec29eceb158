#include "windows/DmgWndw.h"

#include <exception>

#include "engine/CaseFolding.h"
#include "framework/Core.h"
#include "resources/DmgWndwModule.h"
#include "resources/Pictures.h"
#include "windows/SmallWndwSizes.h"

namespace DmgWndwModule {

std::array<bool, 2> DmgWndwVar{false, false};
std::string DmgFilenameStr = "Plumdrop";
std::optional<fw::FolderItem> DmgFldritem;

namespace {

std::optional<FolderFacts>& FactsOverride() {
    static std::optional<FolderFacts> facts;
    return facts;
}

std::optional<fw::FolderItem> ApplicationFolder() {
    if (FactsOverride() && FactsOverride()->applicationFolder) return FactsOverride()->applicationFolder();
    fw::FolderItem folder = fw::SpecialFolder::ApplicationFolder();
    if (folder.Path().empty()) return std::nullopt;
    return folder;
}

bool IsMountRoot(const fw::FolderItem& folder) {
    if (FactsOverride() && FactsOverride()->isMountRoot) return FactsOverride()->isMountRoot(folder);
    return folder.IsVolumeRoot();
}

}  // namespace

void SetFolderFacts(std::optional<FolderFacts> facts) { FactsOverride() = std::move(facts); }

bool IsDiskImageFolder(const fw::FolderItem& folder, const std::function<bool(const fw::FolderItem&)>& isMountRoot) {
    // The cheap test first: almost every start ends here. A folder owned by root is not
    // enough on this desktop (an ordinary install under /opt is one); only a mounted volume of
    // the product's name counts.
    if (!engine::EqualsIgnoreCase(folder.Name(), DmgFilenameStr)) return false;
    if (!folder.IsFolder() || !folder.IsReadable()) return false;
    return isMountRoot && isMountRoot(folder);
}

void CheckForDmgMethod() {
    bool fromDiskImage = false;
    // A cosmetic check never keeps the game from starting.
    try {
        DmgFldritem = ApplicationFolder();
        fromDiskImage = DmgFldritem && IsDiskImageFolder(*DmgFldritem, IsMountRoot);
    } catch (const std::exception&) {
        fromDiskImage = false;
    }
    if (fromDiskImage) DmgWndw::Instance().ShowModal();
}

}  // namespace DmgWndwModule

DmgWndw& DmgWndw::Instance() {
    return fw::OpenWindowOrNew<DmgWndw>([] { return new DmgWndw; });
}

// Movable modal: modal from the moment it shows (its accessor shows it before the check waits on
// it), so the board takes no input while the notice is up.
DmgWndw::DmgWndw() : fw::Window(Kind::MovableModal) {
    Layout();
    CreateControls();
}

void DmgWndw::Layout() {
    SetTitle(DmgWndwModule::DmgWndwTitleText(""));
    ApplyFrame(*this, kDmgWndw);
}

void DmgWndw::CreateControls() {
    pushButton1_ = &AddControl<fw::PushButton>("PushButton1");
    pushButton1_->SetCaption("OK");
    pushButton1_->SetBounds(439, 144, 80, 20);
    pushButton1_->SetDefault(true);
    pushButton1_->SetCancel(true);
    pushButton1_->Action = [this](fw::PushButton& b) { PushButton1_Action(b); };

    dmgLabel_ = &AddControl<fw::Label>("DmgLabel");
    dmgLabel_->SetText(DmgWndwModule::DmgWndwDescrText(""));
    dmgLabel_->SetBounds(64, 20, 450, 54);
    dmgLabel_->SetMultiline(true);
    dmgLabel_->SetTextColor(fw::Color(0x000000));

    appiconCanvas_ = &AddControl<fw::Canvas>("AppiconCanvas");
    appiconCanvas_->SetBackdrop(appicon32());
    appiconCanvas_->SetBounds(20, 20, 32, 32);

    label1_ = &AddControl<fw::Label>("Label1");
    label1_->SetText(DmgWndwModule::DmgWhileRunningText(""));
    label1_->SetBounds(64, 72, 450, 20);
    label1_->SetMultiline(false);
    label1_->SetTextColor(fw::Color(0x000000));

    checkBox1_ = &AddControl<fw::CheckBox>("CheckBox1");
    checkBox1_->SetCaption(DmgWndwModule::DmgWndwChbText(""));
    checkBox1_->SetBounds(64, 104, 363, 20);
    checkBox1_->SetValue(false);
}

void DmgWndw::PushButton1_Action(fw::PushButton&) {
    DmgWndwModule::DmgWndwVar[1] = checkBox1_->Value();
    Close();
}
