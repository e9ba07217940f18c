// SPDX-License-Identifier: MIT
#include "engine/menu.h"

#include "core_internal.h"
#include "engine/director.h"
#include "engine/log.h"

namespace engine {

// --- items ------------------------------------------------------------------------------------------------

MenuItem::MenuItem() {
    mAnchorPoint = Vec2{0.5f, 0.5f};
}

void MenuItem::activate() {
    // A disabled item or one without a callback ignores activation silently.
    if (!mEnabled || !mCallback) return;
    Ptr<MenuItem> keep(this);  // the callback may remove the item (or its whole menu)
    Callback cb = mCallback;   // and may replace its own callback while running
    cb(this);
}

void MenuItem::selected() {
    mSelected = true;
}
void MenuItem::unselected() {
    mSelected = false;
}

// The result is in the parent's space, whereas the menu's hit tests work in the item's own space.
Rect MenuItem::rect() const {
    return getBoundingBox();
}

// --- sprite items -----------------------------------------------------------------------------------------

Ptr<MenuItemSprite> MenuItemSprite::create(Node* normal, Node* selected, Node* disabled, Callback cb) {
    Ptr<MenuItemSprite> item(new MenuItemSprite());
    if (!item->initWithImages(normal, selected, disabled, std::move(cb))) return nullptr;
    return item;
}

bool MenuItemSprite::initWithImages(Node* normal, Node* selected, Node* disabled, Callback cb) {
    // Only the normal image is required; the other two may be null and then fall back to it.
    if (!normal || !Node::init()) return false;
    mCallback = std::move(cb);
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
    return true;
}

void MenuItemSprite::replaceImage(Ptr<Node>& slot, Node* image) {
    // Setting the same image again must stop here, or the image would be removed and cleaned up
    // before being added back.
    if (slot.get() == image) return;
    if (slot) slot->removeFromParent(true);
    // The slot takes hold of the image before it leaves its old parent, whose reference may be the
    // last one.
    slot = image;
    if (image) {
        // addChild refuses a node that has a parent. Passing false keeps the image's actions and
        // timers.
        if (image->getParent()) image->removeFromParent(false);
        // Images fill the item from its lower-left corner.
        image->setAnchorPoint({0, 0});
        image->setPosition({0, 0});
        addChild(image);
    }
}

void MenuItemSprite::setNormalImage(Node* image) {
    // The outgoing image gets its own colour back before it leaves, so it is not left dimmed if it
    // is used elsewhere.
    if (mDarkened && mNormal) {
        mNormal->setColor(mSavedColor);
        mDarkened = false;
    }
    replaceImage(mNormal, image);
    // The item's size, and so its touch area, follows the normal image only. A null image leaves
    // the old size.
    if (mNormal) setContentSize(mNormal->getContentSize());
    updateImagesVisibility();
}

void MenuItemSprite::setSelectedImage(Node* image) {
    replaceImage(mSelectedImage, image);
    updateImagesVisibility();
}

void MenuItemSprite::setDisabledImage(Node* image) {
    replaceImage(mDisabled, image);
    updateImagesVisibility();
}

void MenuItemSprite::selected() {
    MenuItem::selected();
    // Without a selected image, the pressed look is the normal image at 70 percent, so a channel
    // of 255 becomes 178. The mDarkened check stops a repeated call from saving 178 as the
    // original colour.
    if (!mSelectedImage && mNormal && !mDarkened) {
        mSavedColor = mNormal->getColor();
        mNormal->setColor(Color3B(uint8_t(mSavedColor.r * 0.7f), uint8_t(mSavedColor.g * 0.7f),
                                  uint8_t(mSavedColor.b * 0.7f)));
        mDarkened = true;
    }
    updateImagesVisibility();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    // The test is on mDarkened, not on the selected image, so the colour returns even if such an
    // image was set during the press.
    if (mDarkened && mNormal) mNormal->setColor(mSavedColor);
    mDarkened = false;
    updateImagesVisibility();
}

void MenuItemSprite::setEnabled(bool e) {
    MenuItem::setEnabled(e);
    updateImagesVisibility();
}

// Disabled outranks selected, and a state without an image of its own shows the normal one. A
// disabled item with no disabled image thus looks normal even while mSelected is set.
void MenuItemSprite::updateImagesVisibility() {
    Node* shown = mNormal.get();
    if (!mEnabled && mDisabled)
        shown = mDisabled.get();
    else if (mEnabled && mSelected && mSelectedImage)
        shown = mSelectedImage.get();
    for (Node* n : {mNormal.get(), mSelectedImage.get(), mDisabled.get()})
        if (n) n->setVisible(n == shown);
}

// --- image items ------------------------------------------------------------------------------------------

namespace {
// A frame of that name wins over a file of that name; "" means no image.
Ptr<Node> imageNamed(const std::string& name) {
    if (name.empty()) return nullptr;
    if (SpriteFrame* f = SpriteFrameCache::getInstance().getSpriteFrameByName(name))
        return Sprite::createWithSpriteFrame(f);
    return Sprite::create(name);  // logs when missing
}
}  // namespace

Ptr<MenuItemImage> MenuItemImage::create(const std::string& normal, const std::string& selected,
                                         Callback cb) {
    return create(normal, selected, "", std::move(cb));
}

Ptr<MenuItemImage> MenuItemImage::create(const std::string& normal, const std::string& selected,
                                         const std::string& disabled, Callback cb) {
    Ptr<Node> n = imageNamed(normal);
    if (!n) {
        logError("menu item: no normal image '" + normal + "'");
        return nullptr;
    }
    // A missing selected or disabled image is not an error: the slot stays empty.
    Ptr<Node> s = imageNamed(selected), d = imageNamed(disabled);
    Ptr<MenuItemImage> item(new MenuItemImage());
    if (!item->initWithImages(n, s, d, std::move(cb))) return nullptr;
    return item;
}

void MenuItemImage::setNormalSpriteFrame(SpriteFrame* frame) {
    // If no sprite can be made from the frame, the present image stays.
    if (auto s = Sprite::createWithSpriteFrame(frame)) setNormalImage(s);
}

void MenuItemImage::setSelectedSpriteFrame(SpriteFrame* frame) {
    if (auto s = Sprite::createWithSpriteFrame(frame)) setSelectedImage(s);
}

void MenuItemImage::setDisabledSpriteFrame(SpriteFrame* frame) {
    if (auto s = Sprite::createWithSpriteFrame(frame)) setDisabledImage(s);
}

// --- label items ------------------------------------------------------------------------------------------

Ptr<MenuItemLabel> MenuItemLabel::create(Node* label, Callback cb) {
    Ptr<MenuItemLabel> item(new MenuItemLabel());
    if (!item->initWithLabel(label, std::move(cb))) return nullptr;
    return item;
}

bool MenuItemLabel::initWithLabel(Node* label, Callback cb) {
    if (!label || !Node::init()) return false;
    mCallback = std::move(cb);
    if (label->getParent()) label->removeFromParent(false);
    mLabel = label;
    label->setAnchorPoint({0, 0});
    label->setPosition({0, 0});
    addChild(label);
    syncSizeWithLabel();
    return true;
}

// Hit tests use the item's content size, so it must follow the label whenever the text changes.
void MenuItemLabel::syncSizeWithLabel() {
    if (mLabel && !(mLabel->getContentSize() == mContentSize)) setContentSize(mLabel->getContentSize());
}

void MenuItemLabel::setString(const std::string& text) {
    // The label may be any kind of node; text reaches it only if it is a Label.
    if (auto* l = dynamic_cast<Label*>(mLabel.get())) l->setString(text);
    syncSizeWithLabel();
}

void MenuItemLabel::setColor(const Color3B& c) {
    MenuItem::setColor(c);
    if (mLabel) mLabel->setColor(c);
}

void MenuItemLabel::selected() {
    if (!mEnabled) return;
    // Only the first of repeated selections saves the scale. Otherwise a second one would save 1.2
    // as the original and enlarge the item to 1.44.
    if (!mSelected) mOriginalScale = getScale();
    MenuItem::selected();
    setScale(mOriginalScale * 1.2f);
}

void MenuItemLabel::unselected() {
    // touchEnded also calls this on an item that touchMoved has already released. Without the
    // check, that would undo a scale set in the meantime.
    if (!mSelected) return;
    MenuItem::unselected();
    setScale(mOriginalScale);
}

// --- menu -------------------------------------------------------------------------------------------------

Ptr<Menu> Menu::create() {
    return createWithArray({});
}

Ptr<Menu> Menu::createWithArray(const std::vector<MenuItem*>& items) {
    Ptr<Menu> m(new Menu());
    if (!m->init()) return nullptr;
    for (MenuItem* i : items)
        if (i) m->addChild(i);
    return m;
}

bool Menu::init() {
    if (!Layer::init()) return false;
    setPosition(Director::getInstance().getVisibleOrigin());
    // The menu is not running yet, so these calls only store settings for onEnter to register.
    setTouchMode(TouchMode::OneByOne);
    setTouchPriority(kDefaultPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    return true;
}

void Menu::alignItemsVertically(float padding) {
    // Starting at -padding cancels the one padding too many that the loop adds. Two items 40 high
    // with padding 10 total 90; in a menu 320 high the top edge is 205 and the centres are 185 and
    // 135. Items follow child order from the top down, and setting the centre relies on their
    // middle anchor.
    float total = -padding;
    for (auto& c : mChildren) total += c->getContentSize().height * c->getScaleY() + padding;
    float y = mContentSize.height / 2 + total / 2;
    for (auto& c : mChildren) {
        float h = c->getContentSize().height * c->getScaleY();
        c->setPosition({mContentSize.width / 2, y - h / 2});
        y -= h + padding;
    }
}

void Menu::alignItemsHorizontally(float padding) {
    float total = -padding;
    for (auto& c : mChildren) total += c->getContentSize().width * c->getScaleX() + padding;
    // Runs left to right from the left edge. Widths 100 and 60 with padding 20 total 180; in a
    // menu 480 wide the row starts at 150 and the centres are 200 and 300.
    float x = mContentSize.width / 2 - total / 2;
    for (auto& c : mChildren) {
        float w = c->getContentSize().width * c->getScaleX();
        c->setPosition({x + w / 2, mContentSize.height / 2});
        x += w + padding;
    }
}

MenuItem* Menu::itemForTouch(Touch* t) const {
    // Topmost first: children are kept in drawing order.
    for (size_t i = mChildren.size(); i-- > 0;) {
        auto* item = dynamic_cast<MenuItem*>(mChildren[i].get());
        // Unusable items are passed over, so an enabled item beneath one can still take the touch.
        // A collapsed item has a transform with no inverse, so no touch can be converted to its
        // space.
        if (!item || !item->isVisible() || !item->isEnabled() || detail::isCollapsed(item)) continue;
        Vec2 p = item->convertTouchToNodeSpace(t);
        const Size& s = item->getContentSize();
        if (Rect(0, 0, s.width, s.height).containsPoint(p)) return item;
    }
    return nullptr;
}

namespace {
// An item's or menu's own flag says nothing about a hidden parent, so the whole chain is checked.
bool shownWithAncestors(const Node* n) {
    for (; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

bool touchInside(MenuItem* item, Touch* t) {
    // The parent check keeps an item that was removed during the touch from firing.
    if (!item || !item->getParent() || !item->isVisible() || !item->isEnabled() || detail::isCollapsed(item))
        return false;
    const Size& s = item->getContentSize();
    return Rect(0, 0, s.width, s.height).containsPoint(item->convertTouchToNodeSpace(t));
}
}  // namespace

bool Menu::touchBegan(Touch* t) {
    // The menu follows one touch at a time; a second finger is refused until mTracking is cleared.
    if (!mEnabled || mTracking || !shownWithAncestors(this)) return false;
    MenuItem* item = itemForTouch(t);
    if (!item) return false;
    mSelectedItem = item;
    mTracking = true;
    item->selected();
    return true;
}

void Menu::touchMoved(Touch* t) {
    if (!mTracking || !mSelectedItem) return;
    // Only the item the touch began on can fire; leaving it releases the pressed look.
    bool inside = touchInside(mSelectedItem, t);
    // Comparing with the present state calls selected or unselected only when the touch crosses
    // the item's edge.
    if (inside && !mSelectedItem->isSelected()) mSelectedItem->selected();
    if (!inside && mSelectedItem->isSelected()) mSelectedItem->unselected();
}

void Menu::touchEnded(Touch* t) {
    if (!mTracking) return;
    Ptr<Menu> keep(this);  // the callback may remove this menu
    Ptr<MenuItem> item = mSelectedItem;
    // Tracking ends before the callback runs, so a callback that disables touch or removes the
    // menu does not also trigger a cancel.
    mSelectedItem = nullptr;
    mTracking = false;
    if (!item) return;
    // Tested before unselected, which shrinks a label item back. A label 100 wide measures 120
    // while pressed, and a release on that outer edge must still count.
    bool inside = touchInside(item, t);
    item->unselected();
    if (inside && mEnabled) item->activate();
}

void Menu::touchCancelled(Touch* /*t*/) {
    if (!mTracking) return;
    Ptr<MenuItem> item = mSelectedItem;
    mSelectedItem = nullptr;
    mTracking = false;
    if (item) item->unselected();
}

void Menu::setTouchEnabled(bool enabled) {
    // The release of a touch in progress would never arrive, and the menu would stay busy with it.
    if (!enabled && mTracking) touchCancelled(nullptr);
    Layer::setTouchEnabled(enabled);
}

void Menu::onExit() {
    // Must precede Layer::onExit, which withdraws the touch registration.
    if (mTracking) touchCancelled(nullptr);
    Layer::onExit();
}

}  // namespace engine
