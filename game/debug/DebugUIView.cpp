/*
 * Connects the debug window's UI tab to the shared DebugWindow::EditingSettings record and to the
 * scene objects it shows or hides. A changed toggle stores its own value in the record, then sets
 * its objects active from that value combined with the master's. Loading works the other way: a
 * sync event or the delayed start pushes the record into the toggles, whose handlers apply it to
 * the scene. Toggles and the reset button have to be set before OnCreate, because listeners are
 * attached there once.
 */
#include "game/debug/DebugUIView.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "game/core/InGameEvents.h"
#include "game/core/Logger.h"
#include "game/debug/DebugControlBinding.h"
#include "game/debug/DebugWindow.h"

namespace crowdrig {

namespace {

// Indexed by the numeric value of DebugUIElement, so the order here has to follow the enum. If the
// element count grew without a new entry, the last slot would hold a null member pointer, and
// using it is undefined behaviour.
constexpr bool DebugSettings::*ELEMENT_FIELDS[DEBUG_UI_ELEMENT_COUNT] = {
    &DebugSettings::ShowSettingsButton, &DebugSettings::ShowCoin,       &DebugSettings::ShowCurrentLevel,
    &DebugSettings::ShowUpgrades,       &DebugSettings::ShowSkinShop,   &DebugSettings::ShowNoAds,
    &DebugSettings::ShowNavigation,     &DebugSettings::ShowOnboarding, &DebugSettings::ShowStackPoint,
    &DebugSettings::ShowPraise,         &DebugSettings::ShowCoinPick,   &DebugSettings::ShowFailUI,
    &DebugSettings::ShowEndUI,
};

} // namespace

bool DebugSettings::*DebugUIView::FieldOf(DebugUIElement element) {
    return ELEMENT_FIELDS[static_cast<size_t>(element)];
}

void DebugUIView::SetAllUIToggle(Toggle* toggle) {
    _allUIToggle = toggle;
}

void DebugUIView::SetToggle(DebugUIElement element, Toggle* toggle) {
    _elements[static_cast<size_t>(element)].toggle = toggle;
}

// Replaces the element's earlier list instead of adding to it. Null entries are dropped, and an
// empty vector leaves the toggle with nothing to show or hide.
void DebugUIView::SetObjects(DebugUIElement element, const std::vector<SceneObject*>& objects) {
    std::vector<Handle<SceneObject>>& held = _elements[static_cast<size_t>(element)].objects;
    held.clear();
    for (SceneObject* object : objects) {
        if (object != nullptr) {
            held.emplace_back(object);
        }
    }
}

void DebugUIView::SetResetButton(Button* button) {
    _resetButton = button;
}

Toggle* DebugUIView::AllUIToggle() const {
    return _allUIToggle.Get();
}

Toggle* DebugUIView::GetToggle(DebugUIElement element) const {
    return _elements[static_cast<size_t>(element)].toggle.Get();
}

void DebugUIView::OnCreate() {
    InGameEvents::Subscribe(this);
    if (Toggle* all = _allUIToggle.Get()) {
        BindToView(all->ValueChangedEvent(), *this, &DebugUIView::OnAllUIToggleChanged);
    }
    for (size_t i = 0; i < DEBUG_UI_ELEMENT_COUNT; ++i) {
        BindToggle(_elements[i].toggle.Get(), static_cast<DebugUIElement>(i));
    }
    if (Button* reset = _resetButton.Get()) {
        BindToView(reset->ClickEvent(), *this, &DebugUIView::OnClickResetButton);
    }
}

void DebugUIView::BindToggle(Toggle* toggle, DebugUIElement element) {
    if (toggle == nullptr) {
        return;
    }
    // The listener holds a handle instead of a raw this, so a toggle that fires after the view is
    // gone finds null and does nothing. The element is captured by value, which lets one handler
    // serve each toggle.
    const Handle<DebugUIView> self(this);
    toggle->ValueChangedEvent().AddListener([self, element](bool on) {
        if (DebugUIView* view = self.Get()) {
            view->OnElementToggleChanged(element, on);
        }
    });
}

void DebugUIView::OnStart() {
    ExecWithDelay(START_SYNC_DELAY, [this] {
        // Without a loaded preset the record holds nothing worth showing, so the toggles keep the
        // state the scene gave them. The flag outlives a main-scene reload, which is when this
        // sync brings the tester's choices back.
        if (DebugWindow::HasEditingSettings) {
            SyncSettings();
        }
    });
}

void DebugUIView::OnRemove() {
    InGameEvents::Dispose(this);
}

void DebugUIView::OnTriggerEvent(DebugEventType eventType) {
    switch (eventType) {
    case DebugEventType::NeedsDefaultValues:
        // Raised by DebugWindow::StoreDefaultPreset after it has zeroed the record and before it
        // stores it. Only the record is written here; the toggles follow with the
        // NeedsSyncSettings event raised afterwards.
        DebugWindow::EditingSettings.Get().ShowAllUI = true;
        for (bool DebugSettings::*field : ELEMENT_FIELDS) {
            DebugWindow::EditingSettings.Get().*field = true;
        }
        break;
    case DebugEventType::NeedsSyncSettings:
        SyncSettings();
        break;
    default:
        break;
    }
}

bool DebugUIView::AllUIOn() const {
    const Toggle* all = _allUIToggle.Get();
    // A view without a master toggle falls back on the stored flag, so its elements still obey
    // ShowAllUI.
    return all != nullptr ? all->IsOn() : DebugWindow::EditingSettings.Get().ShowAllUI;
}

void DebugUIView::OnAllUIToggleChanged(bool isOn) {
    DebugWindow::EditingSettings.Get().ShowAllUI = isOn;
    for (size_t i = 0; i < DEBUG_UI_ELEMENT_COUNT; ++i) {
        const Toggle* toggle = _elements[i].toggle.Get();
        // Each element is run again with its own value, not the master's, so switching the master
        // off loses no choice. With ShowCoin true and the master off, the coin objects get false
        // && true and hide while ShowCoin stays true; switching the master on shows them again.
        const bool own =
            toggle != nullptr ? toggle->IsOn() : DebugWindow::EditingSettings.Get().*ELEMENT_FIELDS[i];
        OnElementToggleChanged(static_cast<DebugUIElement>(i), own);
    }
}

void DebugUIView::OnElementToggleChanged(DebugUIElement element, bool isOn) {
    const size_t index = static_cast<size_t>(element);
    // The element's own value is stored, not the combined one used for visibility below; storing
    // the combined one would wipe the choice whenever the master is off.
    DebugWindow::EditingSettings.Get().*ELEMENT_FIELDS[index] = isOn;
    const bool allOn = AllUIOn();
    for (const Handle<SceneObject>& object : _elements[index].objects) {
        if (SceneObject* o = object.Get()) {
            o->SetActive(allOn && isOn);
        }
    }
    if (Toggle* toggle = _elements[index].toggle.Get()) {
        toggle->SetInteractable(allOn);
    }
}

void DebugUIView::SyncSettings() {
    Logger::Info("DEBUG UI VIEW --> Sync Settings");
    const DebugSettings settings = DebugWindow::EditingSettings; // the handlers below write into it
    for (size_t i = 0; i < DEBUG_UI_ELEMENT_COUNT; ++i) {
        if (Toggle* toggle = _elements[i].toggle.Get()) {
            toggle->SetIsOn(settings.*ELEMENT_FIELDS[i]);
        }
    }
    // The master comes after the elements because its handler reads each element toggle and writes
    // that value to the record. Run earlier, it would apply the values from before the sync.
    if (Toggle* all = _allUIToggle.Get()) {
        all->SetIsOn(settings.ShowAllUI);
    }
}

// Touches the toggles alone; the record and the scene objects change through the handlers bound in
// OnCreate. The master is again last, so its handler finds the element toggles already on.
void DebugUIView::OnClickResetButton() {
    for (Element& element : _elements) {
        if (Toggle* toggle = element.toggle.Get()) {
            toggle->SetIsOn(true);
        }
    }
    if (Toggle* all = _allUIToggle.Get()) {
        all->SetIsOn(true);
    }
}

} // namespace crowdrig
