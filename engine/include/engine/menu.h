// SPDX-License-Identifier: MIT
#pragma once
// Menus of tappable items. An item's callback runs when a touch that began on it ends on it.
#include <functional>
#include <string>
#include <vector>

#include "engine/label.h"
#include "engine/layer.h"
#include "engine/sprite.h"

namespace engine {

class MenuItem : public Node {
  public:
    using Callback = std::function<void(Ref* sender)>;
    void setCallback(Callback cb) { mCallback = std::move(cb); }
    virtual void activate();    // runs the callback when enabled
    virtual void selected();    // pressed feedback on
    virtual void unselected();  // pressed feedback off
    bool isSelected() const { return mSelected; }
    virtual void setEnabled(bool e) { mEnabled = e; }
    bool isEnabled() const { return mEnabled; }
    Rect rect() const;  // bounding box in the parent's (the menu's) space

  protected:
    MenuItem();
    Callback mCallback;
    bool mSelected = false, mEnabled = true;
};

// Shows one of three images (normal, pressed, disabled). Without a pressed image it darkens the normal one.
class MenuItemSprite : public MenuItem {
  public:
    static Ptr<MenuItemSprite> create(Node* normal, Node* selected, Node* disabled, Callback cb);
    bool initWithImages(Node* normal, Node* selected, Node* disabled, Callback cb);
    void setNormalImage(Node* image);
    void setSelectedImage(Node* image);
    void setDisabledImage(Node* image);
    Node* getNormalImage() const { return mNormal.get(); }
    Node* getSelectedImage() const { return mSelectedImage.get(); }
    void selected() override;
    void unselected() override;
    void setEnabled(bool e) override;

  protected:
    MenuItemSprite() = default;
    void updateImagesVisibility();
    void replaceImage(Ptr<Node>& slot, Node* image);
    Ptr<Node> mNormal, mSelectedImage, mDisabled;
    Color3B mSavedColor;
    bool mDarkened = false;
};

// Image names resolve to a sprite frame first, then to an image file.
class MenuItemImage : public MenuItemSprite {
  public:
    static Ptr<MenuItemImage> create(const std::string& normal, const std::string& selected, Callback cb);
    static Ptr<MenuItemImage> create(const std::string& normal, const std::string& selected,
                                     const std::string& disabled, Callback cb);
    void setNormalSpriteFrame(SpriteFrame* frame);
    void setSelectedSpriteFrame(SpriteFrame* frame);
    void setDisabledSpriteFrame(SpriteFrame* frame);

  protected:
    MenuItemImage() = default;
};

// Wraps a label; pressing scales it up by 1.2 and releasing scales it back.
class MenuItemLabel : public MenuItem {
  public:
    static Ptr<MenuItemLabel> create(Node* label, Callback cb);
    bool initWithLabel(Node* label, Callback cb);
    Node* getLabel() const { return mLabel.get(); }
    void setString(const std::string& text);   // when the wrapped node is a Label
    void setColor(const Color3B& c) override;  // colours the label
    void selected() override;
    void unselected() override;
    // Makes the item as big as its label again (creation and setString do this; a larger touch area
    // set with setContentSize stays until then).
    void syncSizeWithLabel();

  protected:
    MenuItemLabel() = default;
    Ptr<Node> mLabel;
    float mOriginalScale = 1;
};

// A full-screen layer at the visible origin that routes one finger to its items. Default touch priority
// -128, swallowing; it claims a touch only when it lands on an enabled, visible item and the menu and all
// its ancestors are visible.
class Menu : public Layer {
  public:
    static constexpr int kDefaultPriority = -128;
    static Ptr<Menu> create();
    static Ptr<Menu> createWithArray(const std::vector<MenuItem*>& items);
    template <class... I>
    static Ptr<Menu> create(I*... items) {
        return createWithArray({items...});
    }
    bool init() override;
    void setEnabled(bool e) { mEnabled = e; }
    bool isEnabled() const { return mEnabled; }
    void alignItemsVertically(float padding = 5);
    void alignItemsHorizontally(float padding = 5);

    bool touchBegan(Touch* t) override;
    void touchMoved(Touch* t) override;
    void touchEnded(Touch* t) override;
    void touchCancelled(Touch* t) override;
    void setTouchEnabled(bool enabled) override;  // turning touches off lets go of a pressed item
    void onExit() override;

  protected:
    Menu() = default;
    MenuItem* itemForTouch(Touch* t) const;
    Ptr<MenuItem> mSelectedItem;
    bool mEnabled = true, mTracking = false;
};

}  // namespace engine
