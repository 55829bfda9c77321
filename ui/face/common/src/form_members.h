// The members of the vocabulary's form, written once over the face's
// form_window, which has members of the same names. Each face includes this
// in one source, after its form_window.
#pragma once

#include <memory>
#include <utility>
#include <vector>

namespace velkora {

form::form(widget* owner) : window_(std::make_unique<form_window>(*this, owner)) {}

form::~form() = default;

void form::set_caption(std::string_view text) { window_->set_caption(text); }
void form::set_outer_size(int width, int height) { window_->set_outer_size(width, height); }
void form::move_outer(int left, int top) { window_->move_outer(left, top); }
void form::move_outer_over(const widget& other, int dx, int dy) { window_->move_outer_over(other, dx, dy); }
void form::centre_on_desktop() { window_->centre_on_desktop(); }
namespace {
std::vector<form*> shown_modally;
}  // namespace

int form::show_modal() {
  shown_modally.push_back(this);
  const int result = window_->show_modal();
  std::erase(shown_modally, this);
  return result;
}

std::vector<form*> modal_forms() { return shown_modally; }

void end_modal_forms(int result) {
  for (auto f = shown_modally.rbegin(); f != shown_modally.rend(); ++f) (*f)->set_modal_result(result);
}

void form::set_modal_result(int result) { window_->set_modal_result(result); }
int form::modal_result() const { return window_->modal_result(); }
void form::set_cancel_button(button& cancel) { window_->set_cancel_button(cancel); }
void form::when_on_screen(std::function<void()> action) { window_->when_on_screen(std::move(action)); }

}  // namespace velkora
