// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers
//
// The two list tables: one page of ten rows, five on the left and five on
// the right, with paging, import, deletion and selection. A row is a moment:
// the other cameras' recordings of it are folded into its main one's row.

#include "mainwindow/drovana.h"

#include "widgets/tripshade.h"

#include "catalogue/listrows.h"
#include "catalogue/uvideoandgpsfiles.h"
#include "playback/playbacksession.h"
#include "playback/uvlcwrapper.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QTableWidget>
#include <QTimer>

#include <algorithm>

namespace {

constexpr int RowsPerTable = 5;
constexpr int RowsPerPage = 10;

int pageCount(int rows)
{
    return rows / RowsPerPage + (rows % RowsPerPage != 0 ? 1 : 0);
}

// The short letter of a camera in a row's marker, and its name in the
// marker's tooltip.
QString channelLetter(Channel channel)
{
    switch (channel) {
    case Channel::Front: return Drovana::tr("F", "front camera");
    case Channel::Rear: return Drovana::tr("R", "rear camera");
    case Channel::Interior: return Drovana::tr("I", "interior camera");
    case Channel::Left: return Drovana::tr("LS", "left side camera");
    case Channel::Right: return Drovana::tr("RS", "right side camera");
    case Channel::LeftPillar: return Drovana::tr("LP", "left pillar camera");
    case Channel::RightPillar: return Drovana::tr("RP", "right pillar camera");
    }
    return QString();
}

QString channelTitle(Channel channel)
{
    switch (channel) {
    case Channel::Front: return Drovana::tr("front");
    case Channel::Rear: return Drovana::tr("rear");
    case Channel::Interior: return Drovana::tr("interior");
    case Channel::Left: return Drovana::tr("left side");
    case Channel::Right: return Drovana::tr("right side");
    case Channel::LeftPillar: return Drovana::tr("left pillar");
    case Channel::RightPillar: return Drovana::tr("right pillar");
    }
    return QString();
}

QString translatedStatus(const QString &status)
{
    for (const char *known : {"Not Exist", "Available", "Unavailable"})
        if (status == QLatin1String(known))
            return QCoreApplication::translate("QObject", known);
    return QString();
}

void clearSelection(QTableWidget *table)
{
    table->setCurrentCell(-1, -1);
}

} // namespace

void Drovana::FillListRow(QTableWidget *table, int row, int index)
{
    // Table items draw their text as plain text: a file named "<b>x</b>.MOV"
    // shows those characters.
    // A moment of several cameras says which after its main file's name
    // ("..._001F.MP4  F R"), and names them in full in a tooltip.
    QList<Channel> channels;
    for (int r : Catalogue->GetRows().foldedInto(index))
        if (!channels.contains(Catalogue->GetChannel(r)))
            channels << Catalogue->GetChannel(r);
    QString name = Catalogue->GetFileName(index);
    if (!channels.isEmpty()) {
        if (!channels.contains(Catalogue->GetChannel(index)))
            channels << Catalogue->GetChannel(index);
        std::sort(channels.begin(), channels.end());
        QStringList letters, titles;
        for (Channel c : std::as_const(channels)) {
            letters << channelLetter(c);
            titles << channelTitle(c);
        }
        name += QStringLiteral("  ") + letters.join(QLatin1Char(' '));
        table->item(row, 0)->setToolTip(tr("Cameras: %1").arg(titles.join(QStringLiteral(", "))));
    }
    table->item(row, 0)->setText(name);
    table->item(row, 1)->setText(Catalogue->GetVideoDate(index));
    table->item(row, 2)->setText(Catalogue->GetVideoTime(index));
    table->item(row, 3)->setText(translatedStatus(Catalogue->GetGpsStatus(index)));
    // The rows of one drive share a tint, the next drive another; a
    // recording of its own keeps the table's colours.
    const QColor shade = tripShade(Catalogue->GetTrip(index).number, false);
    if (shade.isValid())
        for (int c = 0; c < 4; ++c)
            table->item(row, c)->setBackground(shade);
}

void Drovana::ShowListRowStatus(int index)
{
    // A row shows its main recording's status: a folded one's changes no row.
    const ListRows &rows = Catalogue->GetRows();
    const int row = rows.rowOf(index);
    if (row < 0 || rows.indexOf(row) != index)
        return;
    const int first = RowsPerPage * WindowStatus->CurrentPage;
    if (row < first || row >= first + RowsPerPage)
        return;
    const int place = row - first;
    QTableWidget *table = place < RowsPerTable ? VideoListLeft : VideoListRight;
    table->item(place % RowsPerTable, 3)->setText(translatedStatus(Catalogue->GetGpsStatus(index)));
}

void Drovana::ListTableUpdate()
{
    ShowListRows();
    ListTableClearSelecttionLeft();
    ListTableClearSelecttionRight();
    // The current recording's row's place on a page (C++'s remainder keeps
    // the sign: no recording gives -1, no row). A recording folded into
    // another shows as its row.
    const int k = Catalogue->GetRows().rowOf(Clock->GetIndex()) % RowsPerPage;
    if (k > 4)
        VideoListRight->setCurrentCell(k - RowsPerTable, 0);
    else
        VideoListLeft->setCurrentCell(k, 0);
}

void Drovana::ShowListRows()
{
    for (int r = 0; r < RowsPerTable; ++r) {
        for (QTableWidget *t : {VideoListLeft, VideoListRight})
            for (int c = 0; c < 4; ++c) {
                t->item(r, c)->setText(QString());
                t->item(r, c)->setBackground(QBrush());
                t->item(r, c)->setToolTip(QString());
            }
    }
    const ListRows &rows = Catalogue->GetRows();
    const int first = RowsPerPage * WindowStatus->CurrentPage;
    for (int r = 0; r < RowsPerTable && first + r < rows.count(); ++r)
        FillListRow(VideoListLeft, r, rows.indexOf(first + r));
    for (int r = 0; r < RowsPerTable && first + RowsPerTable + r < rows.count(); ++r)
        FillListRow(VideoListRight, r, rows.indexOf(first + RowsPerTable + r));
}

void Drovana::ListTableNextPage()
{
    if (WindowStatus->CurrentPage < pageCount(Catalogue->GetRows().count()) - 1)
        ++WindowStatus->CurrentPage;
    ListTableClearSelecttionRight();
    ListTableClearSelecttionLeft();
    ListTableUpdate();
}

void Drovana::ListTablePreviousPage()
{
    if (WindowStatus->CurrentPage > 0)
        --WindowStatus->CurrentPage;
    ListTableClearSelecttionRight();
    ListTableClearSelecttionLeft();
    ListTableUpdate();
}

void Drovana::ListTableClearSelecttionLeft()
{
    clearSelection(VideoListLeft);
}

void Drovana::ListTableClearSelecttionRight()
{
    clearSelection(VideoListRight);
}

bool Drovana::ClickMayChoose() const
{
    // Only while nothing is loaded does a click choose what play starts.
    // libVLC's "error" is also the state of a recording on its way (its page
    // or its GPS awaited) and of one that failed, until the next starts:
    // moving the index then would start another recording with this one's
    // GPS, or move on from the wrong one.
    return Clock->GetState() == libvlc_Error && !Session->Pending() && !FailedTimer->isActive();
}

void Drovana::ListTableSetIndexLeft(int row, int)
{
    if (ClickMayChoose())
        VlcPlayer->SetIndex(IndexOfRow(RowsPerPage * WindowStatus->CurrentPage + row));
}

void Drovana::ListTableSetIndexRight(int row, int)
{
    if (ClickMayChoose())
        VlcPlayer->SetIndex(IndexOfRow(RowsPerPage * WindowStatus->CurrentPage + RowsPerTable + row));
}

void Drovana::ListTablePlayVideoLeft(int row, int)
{
    PathShown = 0;
    LoadMapToPlay(IndexOfRow(RowsPerPage * WindowStatus->CurrentPage + row));
}

void Drovana::ListTablePlayVideoRight(int row, int)
{
    PathShown = 0;
    LoadMapToPlay(IndexOfRow(RowsPerPage * WindowStatus->CurrentPage + RowsPerTable + row));
}

void Drovana::OpenFiles()
{
    // Recorders write "MOVI0001.MOV", other cameras and copies "clip.mp4".
    // Qt's own dialog matches the filter in any case, as Windows' native one
    // does; the desktop's native dialogs on Linux may not.
    QFileDialog::Options options;
#ifndef Q_OS_WIN
    options |= QFileDialog::DontUseNativeDialog;
#endif
    const QStringList files = QFileDialog::getOpenFileNames(
        this, tr("Open Files"), QString(), tr("Video Files (*.MOV *.TS *.MP4 *.AVI)"), nullptr, options);
    Catalogue->AddVideoAndGpsfiles(files);
    ListTableUpdate();
}

void Drovana::DeleteFile()
{
    const int a = VideoListLeft->currentRow();
    const int b = VideoListRight->currentRow();
    int row = -1;
    if (a != -1)
        row = RowsPerPage * WindowStatus->CurrentPage + a;
    if (b != -1)
        row = RowsPerPage * WindowStatus->CurrentPage + RowsPerTable + b;
    DeleteRow(row);
}

int Drovana::IndexOfRow(int row) const
{
    return Catalogue->GetRows().indexOf(row);
}

void Drovana::TurnListToRowOf(int index)
{
    const int row = Catalogue->GetRows().rowOf(index);
    if (row >= 0)
        WindowStatus->CurrentPage = row / RowsPerPage;
    ListTableUpdate();
}

void Drovana::DeleteRow(int row)
{
    // The moment goes whole: its main recording and the other cameras'
    // folded into it, from the list only (the files stay on the card). The
    // last first, so that the positions still to delete stay where they are.
    QList<int> doomed = Catalogue->GetRows().recordingsOf(row);
    std::sort(doomed.begin(), doomed.end(), std::greater<int>());
    // The recording that plays (or is about to) goes with its entry: stop it
    // and clear the displays as the stop button does, or it would play on
    // under the name of the recording that takes its place.
    if (doomed.contains(Clock->GetIndex())
        && (Clock->GetState() != libvlc_Error || WindowStatus->MapState != MapStartup || Session->Pending()
            || FailedTimer->isActive())) {
        VlcPlayer->Stop();
        ClearGUI();
    }
    for (int index : std::as_const(doomed))
        Catalogue->DeleteVideoAndGpsfile(index);
    const int pages = pageCount(Catalogue->GetRows().count());
    if (WindowStatus->CurrentPage > 0 && WindowStatus->CurrentPage >= pages)
        --WindowStatus->CurrentPage;
    ListTableClearSelecttionLeft();
    ListTableClearSelecttionRight();
    ListTableUpdate();
}
