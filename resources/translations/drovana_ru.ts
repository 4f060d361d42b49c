<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- SPDX-License-Identifier: GPL-3.0-or-later -->
<!-- Copyright (C) 2026 The Drovana developers -->
<TS version="2.1" language="ru_RU">
<context>
    <name>Drovana</name>
    <message>
        <source>Open Files</source>
        <translation>Открыть файлы</translation>
    </message>
    <message>
        <source>Video Files (*.MOV *.TS *.MP4 *.AVI)</source>
        <translation>Видеофайлы (*.MOV *.TS *.MP4 *.AVI)</translation>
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
</TS>
