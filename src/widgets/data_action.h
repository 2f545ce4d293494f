// An action: what a window does when one of its buttons is pressed (execute) and whether
// it can be done right now (update). The window calls update whenever the data the answer
// depends on may have changed; the buttons follow the action's enabled state.
#pragma once

#include <QObject>
#include <functional>

class QAbstractButton;

class DataAction : public QObject {
    Q_OBJECT
  public:
    explicit DataAction(QObject* parent);

    void setOnExecute(std::function<void()> handler) { on_execute_ = std::move(handler); }
    // Answers whether the action is enabled; without one, update leaves the state alone.
    void setOnUpdate(std::function<bool()> handler) { on_update_ = std::move(handler); }
    // The button runs the action when clicked and is enabled exactly when the action is.
    void addButton(QAbstractButton* button);

    void execute();
    void update();
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled);

  signals:
    void enabledChanged(bool enabled);

  private:
    std::function<void()> on_execute_;
    std::function<bool()> on_update_;
    bool enabled_ = true;
};
