// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers
#pragma once

#include "mainwindow/pagerequests.h"
#include "mainwindow/windowlayout.h"
#include "playback/clipmarks.h"
#include "widgets/markedslider.h"

#include <QColor>
#include <QStringList>
#include <QThreadPool>
#include <QWidget>

#include <array>
#include <atomic>

#include <functional>

class FramelessHelper;
class GpsLogData;
class ImportJob;
struct VideoAndGpsfile;
class MapBridge;
class MapCalls;
class PlaybackClock;
class PlaybackSession;
class ChannelPlayers;
class QGraphicsView;
class QLabel;
class QPushButton;
class QSlider;
class QTableWidget;
class QTimer;
class QWebEngineView;
class UDoubleClickedWidget;
class USpeedMeter;
class UTripBar;
class UVideoAndGpsfiles;
class UVlcWrapper;
struct GpsRecord;

// What a test may change about how the window is put together. The program
// itself always uses the defaults.
struct DrovanaOptions
{
    // Extra libVLC arguments, e.g. {"--vout=dummy", "--aout=dummy"} to play
    // without a screen or a sound device.
    QStringList vlcArguments;
    // The clock the playback loop reads in place of the engine's: lets a
    // test set the state, time and length each tick sees. Not owned.
    PlaybackClock *clock = nullptr;
    // The clip export tool; "" for the one beside the program.
    QString exportTool;
};

// The one top-level window: video, map, instruments, the list of recordings
// and their buttons. It builds, wires and places everything itself; the
// slots are grouped by concern over several source files.
class Drovana : public QWidget
{
    Q_OBJECT
public:
    explicit Drovana(QWidget *parent = nullptr, const DrovanaOptions &options = {});

    // The playback loop's tick, and how long the online map page may take
    // before the no-connection page stands in for it.
    static constexpr int UpdateIntervalMs = 250;
    static constexpr int NoConnectionTimeoutMs = 12000;
    // How long the word that a recording cannot be played stays before the
    // next recording starts.
    static constexpr int FailedAdvanceMs = 2000;

    // Which map page is shown or awaited (DisplayWindowStatus::MapState).
    enum MapStateValue {
        MapStartup = 0, // "startupp.html"
        MapOnline = 1, // "googlearth.html": the recording's GPS is "Available"
        MapNoGpsFile = 2, // "no_gps_file.html": "Not Exist"
        MapNoGpsInfo = 3, // "no_gps_info.html": any other status
        MapNoConnection = 4, // "no_connection.html": the online page is offline or
            // did not load within NoConnectionTimeoutMs
    };

    // Holder of three values that several slots share.
    class DisplayWindowStatus : public QWidget
    {
    public:
        int Maximized = 0;
        int CurrentPage = 0;
        int MapState = MapStartup; // a MapStateValue
    };

    // Read-only views for tests and diagnostics.
    int pathShown() const { return PathShown; }
    int playButtonIsPlay() const { return PlayButtonIsPlay; }
    int maxButtonIsMax() const { return MaxButtonIsMax; }
    const DisplayWindowStatus *windowStatus() const { return WindowStatus; }
    UVlcWrapper *engine() const { return VlcPlayer; }
    UVideoAndGpsfiles *catalogue() const { return Catalogue; }
    GpsLogData *gpsLog() const { return GpsLog; }
    FramelessHelper *frameless() const { return Frameless; }
    QTimer *updateTimer() const { return UpdateTimer; }
    QTimer *notConnectedTimer() const { return NotConnectedTimer; }
    QTimer *failedTimer() const { return FailedTimer; }
    PlaybackSession *session() const { return Session; }
    // The other cameras of what plays.
    ChannelPlayers *channels() const { return Channels; }
    // True while a recording's GPS is read off the GUI thread before it plays.
    bool loadingGps() const;
    // Sees every script text sent to the map page, in order.
    void setScriptObserver(std::function<void(const QString &)> observer) { ScriptObserver = std::move(observer); }

    // Files and folders named on the command line: imported like a drop,
    // and the first of them played as after a double-click once it is in
    // the list.
    void OpenFromCommandLine(const QStringList &videos);
    // Imports videos (files or whole folders) not yet in the list, off the
    // GUI thread; the list grows as they are rated.
    void ImportVideos(const QStringList &paths);
    // An import of dropped or named files is still running.
    bool importing() const;
    // The shift of the current recording's GPS, in seconds.
    int gpsOffset() const;
    // Track exports still being read or written.
    int exportsRunning() const { return ExportsRunning; }

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private slots:
    void MaxWindow();
    void SwitchPlaybuttonAndPausebutton();
    void LoadMapToPlay(int Index);
    void LoadedToPaly(bool OK);
    void OpenFiles();
    void DeleteFile();
    void ListTableClearSelecttionLeft();
    void ListTableClearSelecttionRight();
    void ListTableSetIndexLeft(int row, int column);
    void ListTableSetIndexRight(int row, int column);
    void ListTablePlayVideoLeft(int row, int column);
    void ListTablePlayVideoRight(int row, int column);
    void ListTablePreviousPage();
    void ListTableNextPage();
    void ListTableUpdate();
    void PauseButtonPlay();
    void ClearGUI();
    void PlayNext();
    void PlayPrevious();
    void UpdateUIData();
    void NotConnectedTimerHandler();
    void fullscreen();
    void takeShot();
    // Window-wide keys: relative seeks, leaving full-screen video.
    void SeekBy(qint64 deltaMs);
    void LeaveFullScreenVideo();
    // The track of a recording written to a file the user picks, and to a
    // given file.
    void ExportTrack(int Index);
    void ExportTrackTo(int Index, const QString &path, const QString &format);
    // Shifts the current recording's GPS against its video.
    void ShiftGps(int seconds);
    // Stops a running import; what was rated so far stays.
    void CancelImport();

private:
    void BuildUi(const DrovanaOptions &options);
    QWidget *MakeChild(WindowChild child);
    void ConnectButtons();
    void ConnectSignals();
    void ApplyLayout();
    void RestyleMaxButton();
    void UpdateTimeLabel();
    // Sends calls to the map page, in order, in as few evaluations as is safe.
    void RunMapCalls(const MapCalls &calls);
    void LoadPage(const QString &page);
    void ContinueOnlineLoad(bool online);
    void FillSampleWindows(double x[21], double y[21], double z[21]);
    void MapTick();
    void InstrumentsTick();
    // Name, slider, time, map and instruments at the clock's position: the
    // body of a playing tick, also run once after a pause or a paused seek.
    void ShowPosition();
    // The update where the picture's second changes, between two ticks.
    void ScheduleSecondUpdate();
    void SecondUpdate();
    void RefreshPausedDisplays(bool afterSeek);
    void ShowPlaybackFailure();
    void HidePlaybackFailure();
    // The map page of the newest request has loaded (online: and can reach
    // its map service): start its recording, once a request.
    void PageLoaded(quint64 request, bool online);
    // Asks the view's document whether it is the page of request, loaded
    // whole; while it is that page still loading, asks again a little
    // later, at most rechecks times.
    void AskLoadedPage(quint64 request, int rechecks);
    static constexpr int LoadedPageRecheckMs = 100;
    static constexpr int LoadedPageRechecks = 150;
    void StartPlayback();
    void PlaybackStarted();
    // Another segment of the drive plays (at its cut, or after a seek across
    // one): the map shows its path without a reload, the list its row.
    void SegmentChanged(int segment, int index);
    void SetUpShortcuts();
    void SetUpChannels();
    // The other cameras of the segment that plays: opened beside it.
    void OpenChannels();
    // The other cameras' files of the moment at playlist index.
    QStringList ChannelFiles(int index) const;
    // Their pictures' places, names and words on the surface.
    void ShowChannels();
    void ToggleMirrorRear();
    // The speed, clock and G-sensor events of the path just built, for the
    // page's colours and marks and the position slider's marks; records are
    // those of the path's seconds, one a second of the video.
    void AddTrackDetails(MapCalls &calls, const QList<GpsRecord> &bySecond);
    void ClearEvents();
    // The trip's records, one a second of its video, shifted as the path.
    QList<GpsRecord> TripRecords() const;
    // The whole trip under the segment's path, with its events (seconds of
    // the trip's log).
    void AddTripTrack(MapCalls &calls, const QList<GpsRecord> &trip, const QList<int> &eventSeconds,
                      const QList<double> &eventKinds);
    // The trip bar's segments and marks (hidden outside a trip), and the
    // bridge's trip length.
    void ShowTrip();
    // The trip bar's handle and the page's car on the trip track.
    void ShowTripPlace();
    // A place on the trip asked for by the bar or the page.
    void SeekAcrossTrip(qint64 tripMs);
    // I and O: the clip's start or end at the place now.
    void MarkClip(bool start);
    // The position slider's menu: the clip's start or end at the place
    // clicked (a fraction of the segment shown), the marks cleared, the
    // export.
    void ShowSliderMenu(double fraction, const QPoint &globalPos);
    // The range a clip export takes now, and its part on the slider.
    ClipRange ClipRangeNow();
    void ShowClipRange();
    // The clip export dialog for the marked range of what plays.
    void ExportClip();
    // N and Shift+N: the next or previous event of the recording.
    void JumpToEvent(int direction);
    void FillListRow(QTableWidget *table, int row, int index);
    // The GPS status cell of one recording's row, if its row is on the page
    // shown; the rest of the list, its selection and its page stay as they
    // are (an answer that arrives while the user has a row selected must not
    // move the selection, or Delete would remove another recording).
    void ShowListRowStatus(int index);
    // Whether a single click on a row may choose what play starts.
    bool ClickMayChoose() const;
    void SetUpRecordingTools();
    void StartImport(const QStringList &paths, bool playFirst);
    void ImportRated(const QList<VideoAndGpsfile> &entries, int firstAt);
    void PlayImported(int index);
    void ShowImportProgress(int found, int rated);
    // The texts of the rows of the page shown; the selection stays.
    void ShowListRows();
    void ShowListMenu(QTableWidget *table, const QPoint &pos);
    // The second of the GPS log that belongs to a time of the video.
    int GpsSecond(qint64 timeMs) const;
    // The video the GPS shift is kept under: a trip's first segment.
    QString ShiftedVideo() const;
    void ShowGpsOffset();

    int PlayButtonIsPlay = 1;
    int MaxButtonIsMax = 1;
    int PathShown = 0;
    FramelessHelper *Frameless = nullptr;
    // The window's children by WindowChild, in the list's order; each is also
    // kept, with its own type, in the member of its name below.
    std::array<QWidget *, WindowChildCount> ChildWidgets{};
    QWidget *Header_Left = nullptr;
    QWidget *Header_Center = nullptr;
    QWidget *Header_Right = nullptr;
    UDoubleClickedWidget *VideoWindow = nullptr;
    QWebEngineView *GoogleMap = nullptr;
    UMarkedSlider *VideoTimeSlider = nullptr;
    QSlider *VideoVolumnSlider = nullptr;
    QGraphicsView *AudioIndicator = nullptr;
    QGraphicsView *CarPosition = nullptr;
    QLabel *CarPositionNumber = nullptr;
    QTableWidget *VideoListLeft = nullptr;
    QTableWidget *VideoListRight = nullptr;
    USpeedMeter *CarSpeedMeter = nullptr;
    QPushButton *VideoPre = nullptr;
    QPushButton *VideoNext = nullptr;
    QPushButton *VideoPlay = nullptr;
    QPushButton *VideoStop = nullptr;
    QPushButton *VideoListPrePage = nullptr;
    QPushButton *VideoListNextPage = nullptr;
    QPushButton *VideoListItemImport = nullptr;
    QPushButton *VideoListItemDelete = nullptr;
    QPushButton *WindowMin = nullptr;
    QPushButton *WindowMax = nullptr;
    QPushButton *WindowClose = nullptr;
    QLabel *VideoTime = nullptr;
    QLabel *VideoName = nullptr;
    DisplayWindowStatus *WindowStatus = nullptr;
    // What plays and what is on its way; VlcPlayer is its engine.
    PlaybackSession *Session = nullptr;
    ChannelPlayers *Channels = nullptr;
    UVlcWrapper *VlcPlayer = nullptr;
    // What the loop reads: the engine itself, or the clock a test gave.
    PlaybackClock *Clock = nullptr;
    QTimer *UpdateTimer = nullptr;
    QTimer *SecondTimer = nullptr;
    QTimer *NotConnectedTimer = nullptr;
    UVideoAndGpsfiles *Catalogue = nullptr;
    GpsLogData *GpsLog = nullptr;
    QPushButton *Shot = nullptr;
    // Over the video surface: why a recording does not play.
    QLabel *VideoMessage = nullptr;
    // Moves on from a recording that failed, as at an end.
    QTimer *FailedTimer = nullptr;
    // Over the coordinates: the GPS shift, while it is not 0.
    QLabel *GpsOffsetLabel = nullptr;
    // The shift of the recording at GpsOffsetVideo, read from the settings
    // when another recording comes up.
    mutable int GpsOffset = 0;
    mutable QString GpsOffsetVideo;
    mutable bool GpsOffsetKept = true; // false: the settings could not store it
    int ExportsRunning = 0;

    // The playback loop's memory between ticks: the end and the stop of a
    // media are each handled once per playing run.
    int EndedHandled = 0;
    int StoppedHandled = 0;
    // The time the last update showed, read once for all its displays; the
    // update at the next second looks again, a few times, if it came early.
    qint64 ShownMs = -1;
    int SecondRechecksLeft = 0;
    int FailedHandled = 0;
    // Set by a playing tick with a known length since the recording started.
    int PlayedSince = 0;
    // Playing ticks left that leave the play button alone after a pause was
    // asked for (a second's worth; a media that cannot pause plays on).
    int PauseAsked = 0;
    static constexpr int PauseGraceTicks = 4;
    // The map page the window waits for: only its own report may act.
    PageRequests Pages;
    // Process-wide by design, as the window is one a process: playback has
    // started from the online page (a later load report of the same page, a
    // reload or a late frame, must not start it again), and the video
    // surface alone covers the full-screen window.
    static inline bool MapStarted = false;
    static inline bool VideoFullScreen = false;
    std::function<void(const QString &)> ScriptObserver;
    // The page's way back to the window: a click on the track seeks.
    MapBridge *Bridge = nullptr;
    // Dropped and named files, imported off the GUI thread, and the title
    // band's word on how far it got.
    ImportJob *Importer = nullptr;
    QWidget *ImportProgress = nullptr;
    QLabel *ImportProgressText = nullptr;
    // Seconds of the current recording's G-sensor events, in order (in a
    // trip, of the trip's log: the trip's events).
    QList<int> EventSeconds;
    QList<int> EventKinds; // GSensorEventKind of each
    // Hard braking, hard acceleration, impact: on the slider and the trip bar.
    static const QColor EventColours[3];
    // Under the instruments: the trip's segments, events and place.
    UTripBar *TripBar = nullptr;
    // The clip export tool the export dialog runs.
    QString ExportTool;
    // Track exports run on these workers. Closing the window cancels them
    // (an ExifTool run is killed, a file half written is dropped) and waits
    // for them: declared last, they end before anything else of the window
    // goes, and no export outlives it.
    struct TrackExports
    {
        QThreadPool Workers;
        std::atomic_bool Cancel{false};
        ~TrackExports();
    } Exports;

    // The list in rows, one a moment (its other cameras' recordings folded
    // into the main one's row); indices are catalogue positions.
    // The recording a row shows, -1 for a row past the list's end.
    int IndexOfRow(int row) const;
    // The list turned to the page of a recording's row, the row current.
    void TurnListToRowOf(int index);
    // Removes a row's recordings from the list (never from the disk).
    void DeleteRow(int row);
};
