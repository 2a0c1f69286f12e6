/*
 * Tells single clicks, double clicks and item drags on the world view apart, using a three-state
 * machine fed by button, move and tick calls. A first press records the time, the point and the
 * object under it. Idle reports a single click once the time runs out, and the release after a
 * second press uses or follows the object.
 */
#include "app/input/world_clicks.h"

#include <cstdlib>

namespace kv::app::input {

void WorldClicks::LeftDown(int x, int y, bool altOnly) {
  held_ = true;
  altOnly_ = altOnly;
  // A pending click whose time ran out between two ticks is reported first.
  if (state_ == State::OneClick && clock_.TickCount() - clickTime_ > doubleClickMs_) {
    held_ = false;
    Idle();
    held_ = true;
  }
  if (state_ == State::OneClick) {
    state_ = State::SecondClick;
    return;
  }
  state_ = State::OneClick;
  clickTime_ = clock_.TickCount();
  grabX_ = x;
  grabY_ = y;
  pressed_ = actions_.ObjectAt(x, y);
}

void WorldClicks::LeftUp() {
  held_ = false;
  if (state_ != State::SecondClick) return;
  state_ = State::Idle;
  if (!pressed_ || actions_.Targeting()) return;
  if (altOnly_ && pressed_->isMobile) {
    actions_.Follow(*pressed_);
  } else if (pressed_->serial != 0) {
    actions_.Use(*pressed_);
  }
}

void WorldClicks::Moved(int x, int y) {
  if (!held_ || state_ != State::OneClick || !pressed_ || !pressed_->isItem) return;
  if (std::abs(x - grabX_) < kLiftDistance && std::abs(y - grabY_) < kLiftDistance) return;
  if (actions_.Targeting()) return;
  state_ = State::Idle;
  held_ = false;
  const ClickedObject item = *pressed_;
  pressed_.reset();
  actions_.Lift(item, x, y);
}

void WorldClicks::Idle() {
  if (state_ != State::OneClick) return;
  if (clock_.TickCount() - clickTime_ <= doubleClickMs_) return;
  state_ = State::Idle;
  // A press still held when its time ends reports nothing, and the state has already left
  // OneClick, so it can no longer lift.
  if (held_ || !pressed_) return;
  if (actions_.Targeting()) {
    actions_.Target(*pressed_);
  } else if (pressed_->serial != 0) {
    actions_.Look(*pressed_);
  }
}

}  // namespace kv::app::input
