<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>Zarvel::RibbonBar</name>
    <message>
        <source>Item %1</source>
        <translation>Элемент %1</translation>
    </message>
    <message>
        <source>Suggested Actions</source>
        <translation>Предлагаемые действия</translation>
    </message>
    <message>
        <source>Actions</source>
        <translation>Действия</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Справка</translation>
    </message>
    <message>
        <source>Get help with</source>
        <translation>Получить справку по</translation>
    </message>
    <message>
        <source>Search...</source>
        <translation>Поиск...</translation>
    </message>
    <message>
        <source>One should add commands to custom groups. To create a group, choose page in list and press button &apos;Create group&apos;.</source>
        <translation>Команды следует добавлять в пользовательские группы. Чтобы создать группу, выберите страницу в списке и нажмите кнопку &apos;Создать группу&apos;.</translation>
    </message>
    <message>
        <source>New Group</source>
        <translation>Новая группа</translation>
    </message>
    <message>
        <source>New Page</source>
        <translation>Новая страница</translation>
    </message>
    <message>
        <source>&lt;Separator&gt;</source>
        <translation>&lt;Разделитель&gt;</translation>
    </message>
    <message>
        <source>Untitled</source>
        <translation>Без названия</translation>
    </message>
    <message>
        <source>Recent Documents</source>
        <translation>Последние документы</translation>
    </message>
    <message>
        <source>Turn on/off Ribbon Simplified Mode</source>
        <translation>Включить/выключить упрощённый режим ленты</translation>
    </message>
    <message>
        <source>Simplified Ribbon</source>
        <translation>Упрощённая лента</translation>
    </message>
    <message>
        <source>Minimize the Ribbon</source>
        <translation>Свернуть ленту</translation>
    </message>
    <message>
        <source>Customize the Ribbon...</source>
        <translation>Настроить ленту...</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Параметры</translation>
    </message>
    <message>
        <source>Show Quick Access Toolbar Above the Ribbon</source>
        <translation>Разместить панель быстрого доступа над лентой</translation>
    </message>
    <message>
        <source>Show Quick Access Toolbar Below the Ribbon</source>
        <translation>Разместить панель быстрого доступа под лентой</translation>
    </message>
    <message>
        <source>Customize Quick Access Toolbar</source>
        <translation>Настройка панели быстрого доступа</translation>
    </message>
    <message>
        <source>Customize Quick Access Toolbar...</source>
        <translation>Настройка панели быстрого доступа...</translation>
    </message>
</context>
<context>
    <name>RibbonBarCustomizePage</name>
    <message>
        <source>Customize Ribbon</source>
        <translation>Настройка ленты</translation>
    </message>
    <message>
        <source>Customize the Ribbon</source>
        <translation>Настроить ленту</translation>
    </message>
    <message>
        <source>&amp;Choose commands from:</source>
        <translation>&amp;Выбрать команды из:</translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation>&amp;Добавить</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>&amp;Удалить</translation>
    </message>
    <message>
        <source>Customize the Ri&amp;bbon:</source>
        <translation>Настройка &amp;ленты:</translation>
    </message>
    <message>
        <source>Ne&amp;w Tab</source>
        <translation>Создать в&amp;кладку</translation>
    </message>
    <message>
        <source>&amp;New Group</source>
        <translation>Создать &amp;группу</translation>
    </message>
    <message>
        <source>Rena&amp;me...</source>
        <translation>Пере&amp;именовать...</translation>
    </message>
    <message>
        <source>Customizations:</source>
        <translation>Настройки:</translation>
    </message>
    <message>
        <source>Re&amp;set</source>
        <translation>&amp;Сброс</translation>
    </message>
    <message>
        <source> (Custom)</source>
        <translation> (Настраиваемая)</translation>
    </message>
</context>
<context>
    <name>RibbonQuickAccessBarCustomizePage</name>
    <message>
        <source>Quick Access Toolbar</source>
        <translation>Панель быстрого доступа</translation>
    </message>
    <message>
        <source>Customize the Quick Access Toolbar</source>
        <translation>Настройка панели быстрого доступа</translation>
    </message>
    <message>
        <source>&amp;Choose commands from:</source>
        <translation>&amp;Выбрать команды из:</translation>
    </message>
    <message>
        <source>C&amp;ommands:</source>
        <translation>К&amp;оманды:</translation>
    </message>
    <message>
        <source>S&amp;how Quick Access Toolbar below the Ribbon</source>
        <translation>&amp;Показывать панель быстрого доступа под лентой</translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation>&amp;Добавить</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>&amp;Удалить</translation>
    </message>
    <message>
        <source>Re&amp;set</source>
        <translation>&amp;Сброс</translation>
    </message>
</context>
<context>
    <name>RibbonRenameDialog</name>
    <message>
        <source>Rename</source>
        <translation>Переименование</translation>
    </message>
    <message>
        <source>&amp;Display Name:</source>
        <translation>&amp;Отображаемое имя:</translation>
    </message>
</context>
</TS>
