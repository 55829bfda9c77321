// The members of the vocabulary's main_window, written once over the face's
// main_frame, which has members of the same names. Each face includes this
// in one source, after its main_frame.
#pragma once

#include <memory>
#include <utility>

namespace velkora {

main_window::main_window() : window_(std::make_unique<main_frame>(*this)) {}

main_window::~main_window() = default;

void main_window::set_caption(std::string_view text) { window_->set_caption(text); }
void main_window::set_outer_size(int width, int height) { window_->set_outer_size(width, height); }
design_rect main_window::outer_rect() const { return window_->outer_rect(); }
menu_bar* main_window::main_menu() { return window_->main_menu(); }
menu* main_window::add_menu(std::string_view caption) { return window_->add_menu(caption); }

menu_item* main_window::add_item(menu* m, std::string_view caption, std::function<void()> on_click) {
  return window_->add_item(m, caption, std::move(on_click));
}

menu_item* main_window::add_top_item(std::string_view caption, std::function<void()> on_click) {
  return window_->add_top_item(caption, std::move(on_click));
}

void main_window::add_shortcut(char letter, std::function<void()> action) {
  window_->add_shortcut(letter, std::move(action));
}

void main_window::close_window() { window_->close_window(); }

widget* main_window::make_client() { return window_->client(); }
void main_window::show_window() { window_->show_window(); }

void main_window::build_after_first_window(std::function<void()> build) {
  window_->build_after_first_window(std::move(build));
}

void main_window::finish_build() { window_->finish_build(); }

}  // namespace velkora
