<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- SPDX-License-Identifier: GPL-3.0-or-later -->
<!-- Copyright (C) 2026 The Drovana developers -->
<TS version="2.1" language="ru_RU">
<context>
    <name>Drovana</name>
    <message>
        <source>F</source>
        <comment>front camera</comment>
        <translation>П</translation>
    </message>
    <message>
        <source>R</source>
        <comment>rear camera</comment>
        <translation>З</translation>
    </message>
    <message>
        <source>I</source>
        <comment>interior camera</comment>
        <translation>С</translation>
    </message>
    <message>
        <source>LS</source>
        <comment>left side camera</comment>
        <translation>ЛБ</translation>
    </message>
    <message>
        <source>RS</source>
        <comment>right side camera</comment>
        <translation>ПБ</translation>
    </message>
    <message>
        <source>LP</source>
        <comment>left pillar camera</comment>
        <translation>ЛС</translation>
    </message>
    <message>
        <source>RP</source>
        <comment>right pillar camera</comment>
        <translation>ПС</translation>
    </message>
    <message>
        <source>front</source>
        <translation>передняя</translation>
    </message>
    <message>
        <source>rear</source>
        <translation>задняя</translation>
    </message>
    <message>
        <source>interior</source>
        <translation>салон</translation>
    </message>
    <message>
        <source>left side</source>
        <translation>левая боковая</translation>
    </message>
    <message>
        <source>right side</source>
        <translation>правая боковая</translation>
    </message>
    <message>
        <source>left pillar</source>
        <translation>левая стойка</translation>
    </message>
    <message>
        <source>right pillar</source>
        <translation>правая стойка</translation>
    </message>
    <message>
        <source>Cameras: %1</source>
        <translation>Камеры: %1</translation>
    </message>
    <message>
        <source>%1, %2 to %3%4</source>
        <translation>%1, с %2 по %3%4</translation>
    </message>
    <message>
        <source> of a drive of %1 segments</source>
        <translation> поездки из %1 сегментов</translation>
    </message>
    <message>
        <source>The folder cannot be made.</source>
        <translation>Не удаётся создать папку.</translation>
    </message>
    <message>
        <source>Export clip</source>
        <translation>Экспорт фрагмента</translation>
    </message>
    <message>
        <source>Replace the files of this export?</source>
        <translation>Заменить файлы этого экспорта?</translation>
    </message>
    <message>
        <source>Open Files</source>
        <translation>Открыть файлы</translation>
    </message>
    <message>
        <source>Video Files (*.MOV *.TS *.MP4 *.AVI)</source>
        <translation>Видеофайлы (*.MOV *.TS *.MP4 *.AVI)</translation>
    </message>
    <message>
        <source>Front</source>
        <translation>Передняя</translation>
    </message>
    <message>
        <source>Rear</source>
        <translation>Задняя</translation>
    </message>
    <message>
        <source>Interior</source>
        <translation>Салон</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Левая</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Правая</translation>
    </message>
    <message>
        <source>Left pillar</source>
        <translation>Левая стойка</translation>
    </message>
    <message>
        <source>Right pillar</source>
        <translation>Правая стойка</translation>
    </message>
    <message>
        <source>This recording cannot be played: %1</source>
        <translation>Эту запись нельзя воспроизвести: %1</translation>
    </message>
    <message>
        <source>Start the clip at %1</source>
        <translation>Начать фрагмент в %1</translation>
    </message>
    <message>
        <source>End the clip at %1</source>
        <translation>Закончить фрагмент в %1</translation>
    </message>
    <message>
        <source>Clear the clip&apos;s marks</source>
        <translation>Снять отметки фрагмента</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Loading...Please Wait.</source>
        <translation>Загрузка... Пожалуйста, подождите.</translation>
    </message>
    <message>
        <source>File Name</source>
        <translation>Имя файла</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Дата</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Время</translation>
    </message>
    <message>
        <source>GPS File</source>
        <translation>Файл GPS</translation>
    </message>
    <message>
        <source>Not Exist</source>
        <translation>Отсутствует</translation>
    </message>
    <message>
        <source>Available</source>
        <translation>Доступен</translation>
    </message>
    <message>
        <source>Unavailable</source>
        <translation>Недоступен</translation>
    </message>
</context>
<context>
    <name>USpeedMeter</name>
    <message>
        <source>Click to switch between km/h and mph</source>
        <translation>Нажмите, чтобы переключиться между км/ч и миль/ч</translation>
    </message>
    <message>
        <source>Speed in km/h</source>
        <translation>Скорость в км/ч</translation>
    </message>
    <message>
        <source>Speed in mph</source>
        <translation>Скорость в милях в час</translation>
    </message>
</context>
<context>
    <name>Recording</name>
    <message>
        <source>Export clip…</source>
        <translation>Экспорт фрагмента…</translation>
    </message>
    <message>
        <source>GPS %1 s</source>
        <translation>GPS %1 с</translation>
    </message>
    <message>
        <source>GPS %1 s (not kept)</source>
        <translation>GPS %1 с (не сохранено)</translation>
    </message>
    <message>
        <source>Export track…</source>
        <translation>Экспорт трека…</translation>
    </message>
    <message>
        <source>Export Track</source>
        <translation>Экспорт трека</translation>
    </message>
    <message>
        <source>GPX track (*.gpx)</source>
        <translation>Трек GPX (*.gpx)</translation>
    </message>
    <message>
        <source>GeoJSON (*.geojson)</source>
        <translation>GeoJSON (*.geojson)</translation>
    </message>
    <message>
        <source>CSV table (*.csv)</source>
        <translation>Таблица CSV (*.csv)</translation>
    </message>
    <message>
        <source>%1 has no GPS track to export.</source>
        <translation>У записи %1 нет GPS-трека для экспорта.</translation>
    </message>
    <message>
        <source>The track of the drive&apos;s %1 segments, joined, was written to %2.</source>
        <translation>Трек поездки из %1 сегментов, соединённых в один, записан в %2.</translation>
    </message>
    <message>
        <source>No GPS fix to export in %1.</source>
        <translation>В записи %1 нет координат GPS для экспорта.</translation>
    </message>
    <message>
        <source>The track could not be written to %1:
%2</source>
        <translation>Не удалось записать трек в %1:
%2</translation>
    </message>
</context>
<context>
    <name>MapPage</name>
    <message>
        <source>Choose a recording</source>
        <translation>Выберите запись</translation>
    </message>
    <message>
        <source>Double-click a recording in the list below to play it. Its route and the car’s position are drawn here while it plays.</source>
        <translation>Дважды щёлкните запись в списке ниже, чтобы воспроизвести её. Во время воспроизведения здесь будут показаны маршрут и положение автомобиля.</translation>
    </message>
    <message>
        <source>No recordings yet? Use the import button to add videos from the camera’s card.</source>
        <translation>Записей пока нет? Добавьте видео с карты памяти видеорегистратора кнопкой импорта.</translation>
    </message>
    <message>
        <source>No GPS log</source>
        <translation>Нет файла GPS</translation>
    </message>
    <message>
        <source>No GPS log for this recording</source>
        <translation>Для этой записи нет файла GPS</translation>
    </message>
    <message>
        <source>The camera left no GPS log beside this video, so there is no route, speed or position to show.</source>
        <translation>Видеорегистратор не оставил файла GPS рядом с этим видео, поэтому маршрут, скорость и положение показать нельзя.</translation>
    </message>
    <message>
        <source>The video itself plays as usual.</source>
        <translation>Само видео воспроизводится как обычно.</translation>
    </message>
    <message>
        <source>Too few GPS fixes</source>
        <translation>Слишком мало координат GPS</translation>
    </message>
    <message>
        <source>Too few GPS fixes to draw a route</source>
        <translation>Слишком мало координат GPS, чтобы построить маршрут</translation>
    </message>
    <message>
        <source>The GPS log of this recording holds too few position fixes – usually the camera had no satellite signal yet, for example right after starting or in a garage.</source>
        <translation>В файле GPS этой записи слишком мало определённых координат — обычно видеорегистратор ещё не поймал сигнал спутников, например сразу после включения или в гараже.</translation>
    </message>
    <message>
        <source>The video plays; speed and G-sensor values are shown where the log has them.</source>
        <translation>Видео воспроизводится; скорость и показания G-сенсора видны там, где они есть в файле GPS.</translation>
    </message>
    <message>
        <source>Map not available</source>
        <translation>Карта недоступна</translation>
    </message>
    <message>
        <source>The map could not be loaded</source>
        <translation>Не удалось загрузить карту</translation>
    </message>
    <message>
        <source>There may be no internet connection, or the map did not load in time.</source>
        <translation>Возможно, нет подключения к интернету или карта не успела загрузиться.</translation>
    </message>
    <message>
        <source>The video plays without the map. Check the connection and choose the recording again.</source>
        <translation>Видео воспроизводится без карты. Проверьте подключение и выберите запись ещё раз.</translation>
    </message>
    <message>
        <source>Route map</source>
        <translation>Карта маршрута</translation>
    </message>
    <message>
        <source>Map tiles unavailable — showing the track only</source>
        <translation>Изображение карты недоступно — показан только трек</translation>
    </message>
    <message>
        <source>© %1 contributors</source>
        <extracomment>The credit of the map's tiles; %1 is the link named OpenStreetMap.</extracomment>
        <translation>© участники %1</translation>
    </message>
    <message>
        <source>Zoom in</source>
        <translation>Приблизить</translation>
    </message>
    <message>
        <source>Zoom out</source>
        <translation>Отдалить</translation>
    </message>
    <message>
        <source>m</source>
        <extracomment>Metres, on the map's scale: 500 m.</extracomment>
        <translation>м</translation>
    </message>
    <message>
        <source>km</source>
        <extracomment>Kilometres, on the map's scale: 2 km.</extracomment>
        <translation>км</translation>
    </message>
    <message>
        <source>km/h</source>
        <extracomment>The speed unit of the map's legend and tip, as the speed meter writes it.</extracomment>
        <translation>км/ч</translation>
    </message>
    <message>
        <source>mph</source>
        <extracomment>The speed unit of the map's legend and tip, as the speed meter writes it.</extracomment>
        <translation>миль/ч</translation>
    </message>
    <message>
        <source>Hard braking</source>
        <translation>Резкое торможение</translation>
    </message>
    <message>
        <source>Hard acceleration</source>
        <translation>Резкий разгон</translation>
    </message>
    <message>
        <source>Impact</source>
        <translation>Удар</translation>
    </message>
    <message>
        <source>%1-%2-%3 %4:%5:%6 UTC</source>
        <extracomment>The recorder's clock in the map's tip: %1 year, %2 month, %3 day, %4 hours, %5 minutes, %6 seconds.</extracomment>
        <translation>%3.%2.%1 %4:%5:%6 UTC</translation>
    </message>
    <message>
        <source>%1 into the trip</source>
        <extracomment>The time of a node of the whole trip in the map's tip, hh:mm:ss from the trip's start, apart from the recording's own seconds.</extracomment>
        <translation>%1 от начала поездки</translation>
    </message>
    <message>
        <source>Whole trip</source>
        <extracomment>The legend's name of the paler line of the whole trip under the path.</extracomment>
        <translation>Вся поездка</translation>
    </message>
    <message>
        <source>en</source>
        <extracomment>The language code of this translation, for the map pages' lang attribute.</extracomment>
        <translation>ru</translation>
    </message>
</context>
<context>
    <name>ClipReport</name>
    <message>
        <source>Clip report</source>
        <translation>Отчёт о фрагменте записи</translation>
    </message>
    <message>
        <source>Recordings</source>
        <translation>Записи</translation>
    </message>
    <message>
        <source>Cameras</source>
        <translation>Камеры</translation>
    </message>
    <message>
        <source>Range</source>
        <translation>Фрагмент</translation>
    </message>
    <message>
        <source>%1 s to %2 s of the recording, %3 s long</source>
        <extracomment>The clip&apos;s range: %1 and %2 seconds from the recording&apos;s (or trip&apos;s) start, %3 its length in seconds.</extracomment>
        <translation>с %1 по %2 с записи, длительность %3 с</translation>
    </message>
    <message>
        <source>Start, local time</source>
        <translation>Начало, местное время</translation>
    </message>
    <message>
        <source>End, local time</source>
        <translation>Конец, местное время</translation>
    </message>
    <message>
        <source>Start, UTC</source>
        <translation>Начало, UTC</translation>
    </message>
    <message>
        <source>End, UTC</source>
        <translation>Конец, UTC</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <extracomment>A time and where it came from: %1 the date and time, %2 its source (the camera&apos;s clock, the GPS clock...).</extracomment>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>%1 UTC (%2)</source>
        <extracomment>A UTC time and where it came from: %1 the date and time, %2 its source.</extracomment>
        <translation>%1 UTC (%2)</translation>
    </message>
    <message>
        <source>not known</source>
        <translation>неизвестно</translation>
    </message>
    <message>
        <source>the camera&apos;s clock, from the file name</source>
        <translation>часы камеры, по имени файла</translation>
    </message>
    <message>
        <source>the camera&apos;s clock, from the video&apos;s header</source>
        <translation>часы камеры, по заголовку видеофайла</translation>
    </message>
    <message>
        <source>the file&apos;s modification time</source>
        <translation>время изменения файла</translation>
    </message>
    <message>
        <source>the GPS clock</source>
        <translation>часы GPS</translation>
    </message>
    <message>
        <source>the GPS clock in this computer&apos;s time zone</source>
        <translation>часы GPS в часовом поясе этого компьютера</translation>
    </message>
    <message>
        <source>Start position</source>
        <translation>Место начала</translation>
    </message>
    <message>
        <source>End position</source>
        <translation>Место конца</translation>
    </message>
    <message>
        <source>no GPS fix</source>
        <translation>нет координат GPS</translation>
    </message>
    <message>
        <source>GPS</source>
        <translation>GPS</translation>
    </message>
    <message>
        <source>%1, shifted %2 s against the video</source>
        <extracomment>%1 where the GPS came from (log, nmea, gpx...), %2 the user&apos;s shift in seconds, with its sign.</extracomment>
        <translation>%1, сдвиг относительно видео %2 с</translation>
    </message>
    <message>
        <source>Track (north up, not to scale; start green, end red)</source>
        <translation>Трек (север вверху, без масштаба; начало зелёное, конец красный)</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>Скорость</translation>
    </message>
    <message>
        <source>Speed, km/h</source>
        <translation>Скорость, км/ч</translation>
    </message>
    <message>
        <source>Speed, mph</source>
        <translation>Скорость, миль/ч</translation>
    </message>
    <message>
        <source>G-sensor</source>
        <translation>G-датчик</translation>
    </message>
    <message>
        <source>G-sensor, g</source>
        <translation>G-датчик, g</translation>
    </message>
    <message>
        <source>G-sensor events</source>
        <translation>События G-датчика</translation>
    </message>
    <message>
        <source>none in this range</source>
        <translation>в этом фрагменте нет</translation>
    </message>
    <message>
        <source>%1 s</source>
        <extracomment>A second of the recording, where an event happened.</extracomment>
        <translation>%1 с</translation>
    </message>
    <message>
        <source>Hard braking</source>
        <translation>Резкое торможение</translation>
    </message>
    <message>
        <source>Hard acceleration</source>
        <translation>Резкий разгон</translation>
    </message>
    <message>
        <source>Impact</source>
        <translation>Удар</translation>
    </message>
    <message>
        <source>SHA-256 of the originals</source>
        <translation>SHA-256 исходных файлов</translation>
    </message>
    <message>
        <source>SHA-256 of the exported files</source>
        <translation>SHA-256 выгруженных файлов</translation>
    </message>
    <message>
        <source>could not be read</source>
        <translation>не удалось прочитать</translation>
    </message>
    <message>
        <source>original, %1</source>
        <extracomment>A file&apos;s role in the hash table: %1 the camera (front, rear...).</extracomment>
        <translation>исходный файл, %1</translation>
    </message>
    <message>
        <source>cut, %1</source>
        <extracomment>A file&apos;s role in the hash table: %1 the camera (front, rear...).</extracomment>
        <translation>фрагмент без перекодирования, %1</translation>
    </message>
    <message>
        <source>clip with the telemetry</source>
        <translation>видео с наложенными данными</translation>
    </message>
    <message>
        <source>GPS track</source>
        <translation>трек GPS</translation>
    </message>
    <message>
        <source>Made by Drovana %1</source>
        <extracomment>%1 the program&apos;s version.</extracomment>
        <translation>Создано программой Drovana %1</translation>
    </message>
    <message>
        <source>Track on the map (north up; start green, end red)</source>
        <translation>Трек на карте (север вверху; начало зелёное, конец красный)</translation>
    </message>
</context>
<context>
    <name>ClipExportDialog</name>
    <message>
        <source>Original cut (no re-encoding, every camera)</source>
        <translation>Исходный фрагмент (без перекодирования, все камеры)</translation>
    </message>
    <message>
        <source>With telemetry (time, speed, position, G-sensor, track)</source>
        <translation>С телеметрией (время, скорость, координаты, G-сенсор, трек)</translation>
    </message>
    <message>
        <source>Track (GPX)</source>
        <translation>Трек (GPX)</translation>
    </message>
    <message>
        <source>Report (PDF) with the files' SHA-256</source>
        <translation>Отчёт (PDF) с SHA-256 файлов</translation>
    </message>
    <message>
        <source>Choose…</source>
        <translation>Выбрать…</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Экспорт</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
    <message>
        <source>Export clip</source>
        <translation>Экспорт фрагмента</translation>
    </message>
    <message>
        <source>Draft (small, fast)</source>
        <translation>Черновое (малый размер, быстро)</translation>
    </message>
    <message>
        <source>Standard</source>
        <translation>Стандартное</translation>
    </message>
    <message>
        <source>High (large, slow)</source>
        <translation>Высокое (большой размер, медленно)</translation>
    </message>
    <message>
        <source>Cameras side by side</source>
        <translation>Камеры рядом</translation>
    </message>
    <message>
        <source>The large picture only</source>
        <translation>Только большое изображение</translation>
    </message>
    <message>
        <source>Quality:</source>
        <translation>Качество:</translation>
    </message>
    <message>
        <source>Layout:</source>
        <translation>Расположение:</translation>
    </message>
    <message>
        <source>Folder:</source>
        <translation>Папка:</translation>
    </message>
    <message>
        <source>Tick at least one kind of file.</source>
        <translation>Отметьте хотя бы один вид файла.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Starting…</source>
        <translation>Запуск…</translation>
    </message>
    <message>
        <source>Done: the files are in %1</source>
        <translation>Готово: файлы в папке %1</translation>
    </message>
    <message>
        <source>Cancelled: nothing was kept.</source>
        <translation>Отменено: ничего не сохранено.</translation>
    </message>
</context>
</TS>
