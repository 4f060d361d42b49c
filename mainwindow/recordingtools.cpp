// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers
//
// Ways in besides the import button: videos and whole cards dropped on the
// window, and files named on the command line (which is how a file manager's
// "Open with" starts the player).

#include "mainwindow/drovana.h"

#include "catalogue/uvideoandgpsfiles.h"
#include "mainwindow/gpsoffset.h"
#include "mainwindow/importjob.h"
#include "mainwindow/videofiles.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QUrl>
#include <QWebEngineView>

namespace {

// The local files and folders of a drag; a drag of anything else (a link
// from a browser, text) is not for us.
QStringList localPaths(const QMimeData *mime)
{
    QStringList paths;
    if (!mime || !mime->hasUrls())
        return paths;
    for (const QUrl &url : mime->urls())
        if (url.isLocalFile() && !url.toLocalFile().isEmpty())
            paths << url.toLocalFile();
    return paths;
}

bool worthDropping(const QStringList &paths)
{
    for (const QString &path : paths)
        if (QFileInfo(path).isDir() || videofiles::isVideoName(path))
            return true;
    return false;
}

// The web view draws through widgets of its own, made when a page first
// shows, which take drops for the page (a dropped file would be opened as
// one). Drops on them are the window's, like drops anywhere else.
class DropsToWindow : public QObject
{
public:
    DropsToWindow(Drovana *window, QWidget *view)
        : QObject(view),
          Window(window)
    {
        watch(view);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::ChildAdded:
            if (auto *w = qobject_cast<QWidget *>(static_cast<QChildEvent *>(event)->child()))
                watch(w);
            break;
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            auto *drag = static_cast<QDragMoveEvent *>(event);
            if (worthDropping(localPaths(drag->mimeData())))
                drag->acceptProposedAction();
            else
                drag->ignore();
            return true;
        }
        case QEvent::Drop: {
            auto *drop = static_cast<QDropEvent *>(event);
            const QStringList paths = localPaths(drop->mimeData());
            if (!worthDropping(paths)) {
                drop->ignore();
                return true;
            }
            drop->acceptProposedAction();
            Window->ImportVideos(paths);
            return true;
        }
        case QEvent::DragLeave: return true;
        default: break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void watch(QObject *object)
    {
        object->installEventFilter(this);
        for (QObject *child : object->children())
            if (child->isWidgetType())
                watch(child);
    }

    Drovana *Window;
};

} // namespace

void Drovana::SetUpRecordingTools()
{
    setAcceptDrops(true);
    new DropsToWindow(this, GoogleMap);

    for (QTableWidget *table : {VideoListLeft, VideoListRight}) {
        table->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(table, &QWidget::customContextMenuRequested, this,
                [this, table](const QPoint &pos) { ShowListMenu(table, pos); });
    }

    // A child of the coordinates, so that the window's own parts stay the
    // 27 of its list.
    GpsOffsetLabel = new QLabel(CarPositionNumber);
    GpsOffsetLabel->setObjectName(QStringLiteral("GpsOffset"));
    GpsOffsetLabel->setTextFormat(Qt::PlainText);
    GpsOffsetLabel->setAlignment(Qt::AlignRight | Qt::AlignTop);
    GpsOffsetLabel->setStyleSheet(QStringLiteral("color: #ffc040; background: transparent; font-size: 11px;"));
    GpsOffsetLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    GpsOffsetLabel->hide();
    // After the loop's own tick: the shift of whatever recording is up.
    connect(UpdateTimer, &QTimer::timeout, this, &Drovana::ShowGpsOffset);

    // Dropped folders and files named on the command line are imported off
    // the GUI thread; the title band says how far it got and can stop it.
    // Children of the band, so that the window's own parts stay the 27 of
    // its list.
    Importer = new ImportJob(this);
    ImportProgress = new QWidget(Header_Center);
    ImportProgress->setObjectName(QStringLiteral("ImportProgress"));
    auto *row = new QHBoxLayout(ImportProgress);
    row->setContentsMargins(0, 0, 0, 0);
    ImportProgressText = new QLabel(ImportProgress);
    ImportProgressText->setTextFormat(Qt::PlainText);
    ImportProgressText->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    auto *cancel = new QPushButton(tr("Cancel"), ImportProgress);
    cancel->setObjectName(QStringLiteral("ImportCancel"));
    cancel->setFocusPolicy(Qt::NoFocus);
    row->addWidget(ImportProgressText);
    row->addWidget(cancel);
    ImportProgress->hide();
    connect(cancel, &QPushButton::clicked, this, &Drovana::CancelImport);
    connect(Importer, &ImportJob::Progress, this, &Drovana::ShowImportProgress);
    connect(Importer, &ImportJob::Rated, this, &Drovana::ImportRated);
    connect(Importer, &ImportJob::FirstListed, this, &Drovana::PlayImported);
    connect(Importer, &ImportJob::Finished, this, [this] {
        ShowImportProgress(0, 0);
        ListTableUpdate();
    });
}

void Drovana::dragEnterEvent(QDragEnterEvent *event)
{
    if (worthDropping(localPaths(event->mimeData())))
        event->acceptProposedAction();
    else
        event->ignore();
}

void Drovana::dragMoveEvent(QDragMoveEvent *event)
{
    if (worthDropping(localPaths(event->mimeData())))
        event->acceptProposedAction();
    else
        event->ignore();
}

void Drovana::dropEvent(QDropEvent *event)
{
    const QStringList paths = localPaths(event->mimeData());
    if (!worthDropping(paths)) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    ImportVideos(paths);
}

void Drovana::ImportVideos(const QStringList &paths)
{
    StartImport(paths, false);
}

void Drovana::OpenFromCommandLine(const QStringList &videos)
{
    StartImport(videos, true);
}

bool Drovana::importing() const
{
    return Importer->Running();
}

void Drovana::StartImport(const QStringList &paths, bool playFirst)
{
    // Files already in the list are not added again, under whatever path
    // they were imported: the job compares canonical names on its worker.
    QStringList listed;
    listed.reserve(Catalogue->GetCount());
    for (int i = 0; i < Catalogue->GetCount(); ++i)
        listed << Catalogue->GetVideoPath(i);
    Importer->Start(paths, QDir::currentPath(), listed, playFirst);
    ShowImportProgress(0, 0);
}

void Drovana::ImportRated(const QList<VideoAndGpsfile> &entries, int firstAt)
{
    const int before = Catalogue->GetCount();
    Catalogue->Append(entries);
    // The rows of the page shown, without touching the user's selection.
    ShowListRows();
    if (firstAt >= 0)
        PlayImported(before + firstAt);
}

void Drovana::PlayImported(int index)
{
    // As a double-click on its row, with the list turned to its page.
    PathShown = 0;
    LoadMapToPlay(index);
    TurnListToRowOf(index);
}

void Drovana::ShowImportProgress(int found, int rated)
{
    if (!Importer->Running()) {
        ImportProgress->hide();
        return;
    }
    ImportProgressText->setText(tr("Importing: %1 found, %2 rated").arg(found).arg(rated));
    ImportProgress->adjustSize();
    const QWidget *band = ImportProgress->parentWidget();
    ImportProgress->move((band->width() - ImportProgress->width()) / 2,
                         (band->height() - ImportProgress->height()) / 2);
    ImportProgress->show();
}

void Drovana::CancelImport()
{
    if (!Importer->Running())
        return;
    Importer->Cancel();
    // What ExifTool would still be asked about this import goes too.
    Catalogue->CancelExifToolLookUps();
}
