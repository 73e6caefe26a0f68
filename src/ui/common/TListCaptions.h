#pragma once

#include <QList>
#include <QWidget>

class QLabel;
class QTableView;

// The column captions above a list: one row of group captions that span several columns, one row of
// column captions, each placed over its columns and following them when the list is resized, and the
// small arrow over the caption that sorts the list.
class TListCaptions : public QWidget {
    Q_OBJECT
public:
    TListCaptions(QTableView& grid, QWidget* parent = nullptr);

    // Widens every column that is narrower than its caption.
    void FitColumns();
    // The width a column needs for what stands over (or under) it alone and cannot give way; 0 for none.
    int LeastColumnWidth(int column) const;

    void AddColumnCaption(QWidget* caption, int firstColumn, int lastColumn) {
        AddCaption(caption, firstColumn, lastColumn, 1);
    }
    void AddGroupCaption(QWidget* caption, int firstColumn, int lastColumn) {
        AddCaption(caption, firstColumn, lastColumn, 0);
    }
    // A caption in any row (0 the top row); the widget has as many rows as its captions use.
    void AddCaption(QWidget* caption, int firstColumn, int lastColumn, int row);
    // A caption of one column under no group caption, in the room of both rows: its text takes two lines
    // where one would widen the column.
    void AddTallCaption(QLabel* caption, int column);
    // Takes a caption away (and its sort arrow); the caller deletes it.
    void RemoveCaption(QWidget* caption);
    // Shows the arrow of a direction (1 ascending: pointing down, -1 descending: pointing up) over a caption;
    // none for 0 or no caption.
    void ShowSortArrow(QWidget* caption, int direction);
    QLabel* ArrowUp() const { return m_arrowUp; }
    QLabel* ArrowDown() const { return m_arrowDown; }
    void SetArrowNames(const QString& up, const QString& down);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct TPlacedCaption {
        QWidget* Widget;
        int FirstColumn;
        int LastColumn;
        int Row;
        bool Tall = false;
    };
    // The width a caption needs: a tall one the wider of the two lines its text is broken into.
    static int NeededWidth(const TPlacedCaption& placed);
    void PlaceCaptions();
    int RowHeight() const;
    int RowCount() const;

    QTableView& m_grid;
    QList<TPlacedCaption> m_captions;
    QLabel* m_arrowUp;
    QLabel* m_arrowDown;
    QWidget* m_sortCaption = nullptr;
    int m_sortDirection = 0;
};
