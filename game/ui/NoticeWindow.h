/*
 * Declares a component that turns message strings into notice objects and listens to both game and
 * IAP events, though its handlers for them do nothing. The system text template has to be set
 * before the first ShowSystemMessage, which otherwise logs an error and shows nothing.
 */
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TemplateRegistry.h"
#include "game/core/GameEventType.h"
#include "game/core/IAPEventType.h"
#include "game/core/IEventSubscribable.h"
#include "game/ui/NoticeType.h"

#include <string>
#include <string_view>
#include <vector>

namespace crowdrig {

/// The layer of transient system messages over every window.
class NoticeWindow final : public Component,
                           public IEventSubscribable<GameEventType>,
                           public IEventSubscribable<IAPEventType> {
public:
    void SetSystemTextTemplate(TemplateId id) { _systemTextTemplate = id; }
    void SetPraiseTextTemplate(TemplateId id) { _praiseTextTemplate = id; }

    /// Shows a message that pops in, stays 2 s and fades out.
    void ShowSystemMessage(std::string_view message);

    void OnTriggerEvent(GameEventType eventType) override {}
    void OnTriggerEvent(IAPEventType eventType) override {}

    void OnCreate() override;
    void OnRemove() override;

private:
    TemplateId _systemTextTemplate;
    // First child of the window, taken in OnCreate; empty when there is none.
    Handle<SceneObject> _safeArea;
    TemplateId _praiseTextTemplate;
    std::vector<std::string> _praiseTexts{""};
    bool _subscribed = false;
};

} // namespace crowdrig
