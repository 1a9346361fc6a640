#pragma once
// The core's user-interface port shown as real modal message boxes.
#include <QPointer>
#include <QWidget>

#include "ground/user_interface.h"

namespace korvath {

class QtUserInterface : public UserInterface {
 public:
  // Message boxes are centred over the parent when there is one.
  void setParentWidget(QWidget* parent) { parent_ = parent; }
  MessageAnswer showMessage(const Message& message) override;

 private:
  QPointer<QWidget> parent_;
};

}  // namespace korvath
