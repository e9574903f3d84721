#pragma once

#include <QPointer>
#include <QWidget>

class IQXEvents;
class IQXViewer;
class QPushButton;

namespace quodex::gui {

// The window a visual plug-in lives in ("OLE Plugin"): an area the component fills, following
// the window's size, and a button panel that plug-ins do not use (hidden). Borderless in the
// viewer pane, or a tool window of its own. It keeps the editor object its component was given
// and the component, which the component's library may also delete (then it has none).
class Tdoleplugin : public QWidget {
    Q_OBJECT
  public:
    explicit Tdoleplugin(QWidget* parent = nullptr, Qt::WindowFlags flags = {});

    // Where the component's widget goes.
    QWidget& HostArea() { return *area_; }
    QWidget& ButtonPanel() { return *buttons_; }
    // component's widget fills the area from now on.
    void Host(QObject* component, QWidget* widget);
    QObject* Component() const { return component_; }
    IQXViewer* Viewer() const;
    IQXEvents* Events() const;

    // The editor object the component was given; the window owns it.
    void SetEditorObject(QObject* editor);
    QObject* EditorObject() const { return editor_; }

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    QWidget* area_;
    QWidget* buttons_;
    QPointer<QObject> component_;
    QPointer<QWidget> widget_;
    QObject* editor_ = nullptr;
};

}  // namespace quodex::gui
