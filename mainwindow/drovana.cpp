// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers
//
// The main window: building the widgets, wiring them, placing them.

#include "mainwindow/drovana.h"

#include "catalogue/uvideoandgpsfiles.h"
#include "gps/gpslogdata.h"
#include "mainwindow/mappage.h"
#include "mainwindow/windowlayout.h"
#include "platform/memory.h"
#include "platform/videooutput.h"
#include "playback/channelplayers.h"
#include "playback/playbacksession.h"
#include "playback/uvlcwrapper.h"
#include "widgets/framelesshelper.h"
#include "widgets/markedslider.h"
#include "widgets/tripbar.h"
#include "widgets/udoubleclickedwidget.h"
#include "widgets/uspeedmeter.h"

#include <QCoreApplication>
#include <QGraphicsView>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QTableWidget>
#include <QTimer>
#include <QWebEngineSettings>
#include <QWebEngineView>

namespace {

constexpr int MinimumWidth = 1115;
constexpr int MinimumHeight = 670;

// The frameless helper, the GPS log reader and the status holder have no
// parent and live as long as the process, as a main window's companions do.
// Keeping them here leaves them reachable (leak checkers agree) without
// tying their lifetime to the window's.
template <typename T>
T *keepForProcessLifetime(T *object)
{
    // Never destroyed either: a list that went with the static destructors
    // would leave its objects unreachable before the process ends.
    static auto *const objects = new QList<QObject *>;
    objects->append(object);
    return object;
}

template <typename T>
T *makeChild(QWidget *parent, const char *name)
{
    T *w = new T(parent);
    w->setObjectName(QLatin1String(name));
    return w;
}

void setUpTable(QTableWidget *t)
{
    for (int r = 0; r < 5; ++r)
        t->setRowHeight(r, 20);
    t->setColumnWidth(0, 115);
    t->setColumnWidth(1, 80);
    t->setColumnWidth(2, 45);
    t->horizontalHeader()->setStretchLastSection(true);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setFocusPolicy(Qt::NoFocus);
    t->verticalHeader()->hide();
    t->setGridStyle(Qt::DashDotDotLine);
}

} // namespace

Drovana::Drovana(QWidget *parent, const DrovanaOptions &options)
    : QWidget(parent,
              Qt::FramelessWindowHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                  | Qt::WindowCloseButtonHint)
{
    BuildUi(options);
    // The play/pause and stop buttons get one connection in each of the next
    // two steps; their slots run in connection order.
    ConnectButtons();
    ConnectSignals();
    SetUpShortcuts();
    SetUpChannels();
    SetUpRecordingTools();
}

void Drovana::BuildUi(const DrovanaOptions &options)
{
    Frameless = keepForProcessLifetime(new FramelessHelper);
    Frameless->Attach(this);

    PlayButtonIsPlay = 1;
    MaxButtonIsMax = 1;
    PathShown = 0;

    setWindowIcon(QIcon(QStringLiteral(":/images/Video_Play.png")));
    setWindowTitle(QStringLiteral("Drovana"));

    // Centred on the desktop; with several screens the desktop spans them all.
    setMinimumSize(MinimumWidth, MinimumHeight);
    const QRect desktop = QGuiApplication::primaryScreen()->virtualGeometry();
    setGeometry((desktop.width() - MinimumWidth) / 2, (desktop.height() - MinimumHeight) / 2, MinimumWidth,
                MinimumHeight);

    platform::limitMemoryPools();
    Session = new PlaybackSession(this, options.vlcArguments);
    ExportTool = options.exportTool.isEmpty()
        ? QCoreApplication::applicationDirPath() + QStringLiteral("/drovana-export")
        : options.exportTool;
    VlcPlayer = Session->engine();
    // Made before the video surface, so gone before it: its players stop
    // before the windows they draw into are destroyed.
    Channels = new ChannelPlayers(VlcPlayer, this);
    Clock = options.clock ? options.clock : static_cast<PlaybackClock *>(VlcPlayer);
    UpdateTimer = new QTimer(this);
    // Between ticks, where the picture crosses into its next second.
    SecondTimer = new QTimer(this);
    SecondTimer->setSingleShot(true);
    SecondTimer->setTimerType(Qt::PreciseTimer);
    NotConnectedTimer = new QTimer(this);
    Catalogue = new UVideoAndGpsfiles(this);

    // Creation order is stacking order: the video surface, made last, lies
    // above everything it overlaps (in full-screen video, the whole window).
    for (const WindowChildEntry &entry : WindowChildren) {
        QWidget *w = MakeChild(entry.child);
        w->setObjectName(QLatin1String(entry.objectName));
        ChildWidgets[size_t(entry.child)] = w;
    }
    VideoTimeSlider->setOrientation(Qt::Horizontal);
    VideoVolumnSlider->setOrientation(Qt::Horizontal);
    for (QTableWidget *t : {VideoListLeft, VideoListRight}) {
        t->setRowCount(5);
        t->setColumnCount(4);
    }
    const QStringList headers{
        QCoreApplication::translate("QObject", "File Name"), QCoreApplication::translate("QObject", "Date"),
        QCoreApplication::translate("QObject", "Time"), QCoreApplication::translate("QObject", "GPS File")};
    VideoListLeft->setHorizontalHeaderLabels(headers);
    VideoListRight->setHorizontalHeaderLabels(headers);
    for (int r = 0; r < 5; ++r) {
        for (int c = 0; c < 4; ++c) {
            VideoListLeft->setItem(r, c, new QTableWidgetItem);
            VideoListRight->setItem(r, c, new QTableWidgetItem);
        }
    }
    setUpTable(VideoListLeft);
    setUpTable(VideoListRight);
    VideoListLeft->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    VideoListRight->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    VideoTime->setText(QStringLiteral("00:00:00/00:00:00"));

    // Drawn by Qt inside the surface's own window, which libVLC leaves alone
    // when it has nothing to show.
    VideoMessage = makeChild<QLabel>(VideoWindow, "VideoMessage");
    VideoMessage->setTextFormat(Qt::PlainText);
    VideoMessage->setAlignment(Qt::AlignCenter);
    VideoMessage->setWordWrap(true);
    VideoMessage->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    VideoMessage->hide();
    FailedTimer = new QTimer(this);
    FailedTimer->setSingleShot(true);

    // The trip bar lies in the free band under the speed meter, below the
    // video surface, which covers it in full-screen video.
    TripBar = makeChild<UTripBar>(this, "TripBar");
    TripBar->stackUnder(VideoWindow);
    connect(TripBar, &UTripBar::SeekRequested, this, &Drovana::SeekAcrossTrip);

    // File names and log texts come from outside: never read them as markup.
    for (QLabel *label : {CarPositionNumber, VideoTime, VideoName, VideoMessage})
        label->setTextFormat(Qt::PlainText);
    // The time text must fit its 110 pixels with any default font.
    QFont timeFont = VideoTime->font();
    while (QFontMetrics(timeFont).horizontalAdvance(QStringLiteral("00:00:00/00:00:00")) > 106
           && timeFont.pointSizeF() > 6)
        timeFont.setPointSizeF(timeFont.pointSizeF() - 0.5);
    VideoTime->setFont(timeFont);

    GpsLog = keepForProcessLifetime(new GpsLogData);
    WindowStatus = keepForProcessLifetime(new DisplayWindowStatus);

    // The first page starts the web engine, which takes a good part of a
    // second: the start-up page is requested as soon as the event loop runs,
    // so that the window is on the screen first.
    QTimer::singleShot(0, this, [this] {
        if (Pages.Current() == 0)
            LoadPage(QStringLiteral("startupp.html"));
    });

    setMouseTracking(true);
    Header_Left->setMouseTracking(true);
    Header_Center->setMouseTracking(true);
    Header_Right->setMouseTracking(true);

    ApplyLayout();
}

QWidget *Drovana::MakeChild(WindowChild child)
{
    // The member each child of the window's list is kept in.
    switch (child) {
    case WindowChild::Header_Left: return Header_Left = new QWidget(this);
    case WindowChild::Header_Center: return Header_Center = new QWidget(this);
    case WindowChild::Header_Right: return Header_Right = new QWidget(this);
    case WindowChild::GoogleMap: return GoogleMap = new QWebEngineView(this);
    case WindowChild::VideoTimeSlider: return VideoTimeSlider = new UMarkedSlider(this);
    case WindowChild::VideoVolumnSlider: return VideoVolumnSlider = new QSlider(this);
    case WindowChild::AudioIndicator: return AudioIndicator = new QGraphicsView(this);
    case WindowChild::CarPosition: return CarPosition = new QGraphicsView(this);
    case WindowChild::CarPositionNumber: return CarPositionNumber = new QLabel(this);
    case WindowChild::VideoListLeft: return VideoListLeft = new QTableWidget(this);
    case WindowChild::VideoListRight: return VideoListRight = new QTableWidget(this);
    case WindowChild::CarSpeedMeter: return CarSpeedMeter = new USpeedMeter(this);
    case WindowChild::VideoPre: return VideoPre = new QPushButton(this);
    case WindowChild::VideoNext: return VideoNext = new QPushButton(this);
    case WindowChild::VideoPlay: return VideoPlay = new QPushButton(this);
    case WindowChild::VideoStop: return VideoStop = new QPushButton(this);
    case WindowChild::VideoListPrePage: return VideoListPrePage = new QPushButton(this);
    case WindowChild::VideoListNextPage: return VideoListNextPage = new QPushButton(this);
    case WindowChild::VideoListItemImport: return VideoListItemImport = new QPushButton(this);
    case WindowChild::VideoListItemDelete: return VideoListItemDelete = new QPushButton(this);
    case WindowChild::WindowMin: return WindowMin = new QPushButton(this);
    case WindowChild::WindowMax: return WindowMax = new QPushButton(this);
    case WindowChild::WindowClose: return WindowClose = new QPushButton(this);
    case WindowChild::VideoTime: return VideoTime = new QLabel(this);
    case WindowChild::VideoName: return VideoName = new QLabel(this);
    case WindowChild::Shot: return Shot = new QPushButton(this);
    case WindowChild::VideoWindow: return VideoWindow = new UDoubleClickedWidget(this);
    }
    Q_UNREACHABLE();
}

void Drovana::ConnectButtons()
{
    connect(VideoPlay, &QPushButton::clicked, this, &Drovana::SwitchPlaybuttonAndPausebutton);
    connect(WindowMax, &QPushButton::clicked, this, &Drovana::MaxWindow);
    connect(WindowClose, &QPushButton::clicked, this, &Drovana::close);
    connect(WindowMin, &QPushButton::clicked, this, &Drovana::showMinimized);
    connect(VideoStop, &QPushButton::clicked, this, &Drovana::ClearGUI);
}

void Drovana::ConnectSignals()
{
    // Asking for the surface's native window makes it a native widget of its
    // own; only a windowing system libVLC can draw into gets one.
    if (QGuiApplication::platformName() == platform::videoWindowPlatform())
        VlcPlayer->SetVideoWindows(VideoWindow->Picture(0)->winId(), VideoWindow->Picture(1)->winId());
    VideoTimeSlider->setRange(0, 1000);
    VideoVolumnSlider->setRange(0, 100);
    VideoVolumnSlider->setValue(50);

    connect(VideoWindow, &UDoubleClickedWidget::doubleclicked, this, &Drovana::fullscreen);
    connect(UpdateTimer, &QTimer::timeout, this, &Drovana::UpdateUIData);
    connect(SecondTimer, &QTimer::timeout, this, &Drovana::SecondUpdate);
    connect(NotConnectedTimer, &QTimer::timeout, this, &Drovana::NotConnectedTimerHandler);
    connect(VideoPlay, &QPushButton::clicked, this, &Drovana::PauseButtonPlay);
    connect(VideoStop, &QPushButton::clicked, VlcPlayer, &UVlcWrapper::Stop);
    connect(VideoPre, &QPushButton::clicked, this, &Drovana::PlayPrevious);
    connect(VideoNext, &QPushButton::clicked, this, &Drovana::PlayNext);
    connect(GoogleMap, &QWebEngineView::loadFinished, this, &Drovana::LoadedToPaly);
    connect(VideoTimeSlider, &QSlider::sliderMoved, VlcPlayer, &UVlcWrapper::SetPosition);
    // Whatever moves the volume handle (a drag, a click on the groove, the
    // wheel) sets the engine's volume.
    connect(VideoVolumnSlider, &QSlider::valueChanged, VlcPlayer, &UVlcWrapper::SetVolume);
    // A click on the groove steps the handle without a sliderMoved: seek
    // there too, rather than let the next tick put the handle back.
    connect(VideoTimeSlider, &QSlider::actionTriggered, this, [this](int action) {
        if (action == QAbstractSlider::SliderMove || action == QAbstractSlider::SliderNoAction)
            return;
        VlcPlayer->SetPosition(VideoTimeSlider->sliderPosition());
        RefreshPausedDisplays(true);
    });
    connect(VideoTimeSlider, &QSlider::sliderReleased, this, [this] { RefreshPausedDisplays(true); });
    connect(VideoTimeSlider, &UMarkedSlider::ContextMenuAt, this, &Drovana::ShowSliderMenu);
    connect(FailedTimer, &QTimer::timeout, this, &Drovana::PlayNext);
    connect(Session, &PlaybackSession::Started, this, &Drovana::PlaybackStarted);
    connect(Session, &PlaybackSession::SegmentChanged, this, &Drovana::SegmentChanged);
    connect(VideoListItemImport, &QPushButton::clicked, this, &Drovana::OpenFiles);
    connect(VideoListItemDelete, &QPushButton::clicked, this, &Drovana::DeleteFile);
    connect(VideoListLeft, &QTableWidget::cellClicked, this, &Drovana::ListTableClearSelecttionRight);
    connect(VideoListRight, &QTableWidget::cellClicked, this, &Drovana::ListTableClearSelecttionLeft);
    connect(VideoListLeft, &QTableWidget::cellClicked, this, &Drovana::ListTableSetIndexLeft);
    connect(VideoListRight, &QTableWidget::cellClicked, this, &Drovana::ListTableSetIndexRight);
    connect(VideoListLeft, &QTableWidget::cellDoubleClicked, this, &Drovana::ListTablePlayVideoLeft);
    connect(VideoListRight, &QTableWidget::cellDoubleClicked, this, &Drovana::ListTablePlayVideoRight);
    connect(VideoListPrePage, &QPushButton::clicked, this, &Drovana::ListTablePreviousPage);
    connect(VideoListNextPage, &QPushButton::clicked, this, &Drovana::ListTableNextPage);
    connect(Catalogue, &UVideoAndGpsfiles::VideoAdded, VlcPlayer, &UVlcWrapper::AddMedia);
    connect(Catalogue, &UVideoAndGpsfiles::VideoDeleted, VlcPlayer, &UVlcWrapper::RemoveMedia);
    // ExifTool answers after the import: the row shows what it found.
    connect(Catalogue, &UVideoAndGpsfiles::GpsStatusChanged, this, &Drovana::ShowListRowStatus);
    connect(Shot, &QPushButton::clicked, this, &Drovana::takeShot);
}

bool Drovana::loadingGps() const
{
    return Session->LoadingGps();
}

void Drovana::ApplyLayout()
{
    const WindowLayout l = computeWindowLayout(size());
    VideoWindow->setMinimumSize(640, 360);
    for (const WindowChildEntry &entry : WindowChildren)
        ChildWidgets[size_t(entry.child)]->setGeometry(l[entry.child]);
    for (QPushButton *b : {VideoPre, VideoNext, VideoPlay, VideoStop, VideoListPrePage, VideoListNextPage,
                           VideoListItemImport, VideoListItemDelete, WindowMin, WindowMax, WindowClose, Shot})
        b->setFocusPolicy(Qt::NoFocus);
    // Nothing in the window keeps the keyboard: Space, the arrows and the
    // page keys are the window's shortcuts, not a slider's or the page's.
    for (QWidget *w : std::initializer_list<QWidget *>{VideoTimeSlider, VideoVolumnSlider, GoogleMap})
        w->setFocusPolicy(Qt::NoFocus);
    VideoMessage->setGeometry(VideoWindow->rect().adjusted(20, 20, -20, -20));
    TripBar->setGeometry(tripBarRect(size()));
}
