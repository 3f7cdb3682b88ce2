#pragma once

namespace crowdrig {

/// The content of one tab of the skin shop.
class ISkinShopTab {
public:
    /// Builds the tab's content afresh.
    virtual void Show() = 0;

protected:
    ~ISkinShopTab() = default;
};

} // namespace crowdrig
