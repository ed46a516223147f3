#pragma once
#include <QDialog>
#include <vector>

#include "platform/ui/IDialogService.h"

class QComboBox;
class QLabel;
class QScrollArea;
class QToolButton;

namespace pm {

// The "Prévia" of a report: its pages as the report engine draws them, one at a time, turned with
// the toolbar or PgUp/PgDn (Home/End: first and last), zoomed from the list or with Ctrl and +/-;
// it opens at the page's width. Esc or "Fechar" closes it.
class TQtPreviewDialog : public QDialog {
public:
    TQtPreviewDialog(const TPreviewRequest& request, const QString& caption, QWidget* parent);

    int Page() const { return page_; }
    // The zoom chosen: a factor of the page's real size, or 0 for the page's width, -1 for the
    // whole page.
    double Zoom() const;
    void ShowPage(int page);
    void SetZoomIndex(int index);
    // A click at millimetres from the shown page's corner, as the mouse gives it.
    bool ClickAt(double xMm, double yMm);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    double PixelsPerMm() const;
    void Draw();

    const TPreviewRequest& request_;
    int page_ = 0;
    QToolButton* first_;
    QToolButton* previous_;
    QToolButton* next_;
    QToolButton* last_;
    QLabel* position_;
    QComboBox* zoom_;
    QScrollArea* area_;
    QLabel* sheet_;
};

}  // namespace pm
