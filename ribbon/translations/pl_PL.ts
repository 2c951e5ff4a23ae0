<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pl_PL">
<context>
    <name>Zarvel::RibbonBar</name>
    <message>
        <source>Item %1</source>
        <translation>Element %1</translation>
    </message>
    <message>
        <source>Suggested Actions</source>
        <translation>Sugerowane akcje</translation>
    </message>
    <message>
        <source>Actions</source>
        <translation>Akcje</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Pomoc</translation>
    </message>
    <message>
        <source>Get help with</source>
        <translation>Uzyskaj pomoc dotyczącą</translation>
    </message>
    <message>
        <source>Search...</source>
        <translation>Szukaj...</translation>
    </message>
    <message>
        <source>One should add commands to custom groups. To create a group, choose page in list and press button &apos;Create group&apos;.</source>
        <translation>Polecenia należy dodawać do grup niestandardowych. Aby utworzyć grupę, wybierz stronę z listy i naciśnij przycisk &apos;Utwórz grupę&apos;.</translation>
    </message>
    <message>
        <source>New Group</source>
        <translation>Nowa grupa</translation>
    </message>
    <message>
        <source>New Page</source>
        <translation>Nowa strona</translation>
    </message>
    <message>
        <source>&lt;Separator&gt;</source>
        <translation>&lt;Separator&gt;</translation>
    </message>
    <message>
        <source>Untitled</source>
        <translation>Bez tytułu</translation>
    </message>
    <message>
        <source>Recent Documents</source>
        <translation>Ostatnie dokumenty</translation>
    </message>
    <message>
        <source>Turn on/off Ribbon Simplified Mode</source>
        <translation>Włącz/wyłącz uproszczony tryb wstążki</translation>
    </message>
    <message>
        <source>Simplified Ribbon</source>
        <translation>Uproszczona wstążka</translation>
    </message>
    <message>
        <source>Minimize the Ribbon</source>
        <translation>Minimalizuj wstążkę</translation>
    </message>
    <message>
        <source>Customize the Ribbon...</source>
        <translation>Dostosuj wstążkę...</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Opcje</translation>
    </message>
    <message>
        <source>Show Quick Access Toolbar Above the Ribbon</source>
        <translation>Pokaż pasek narzędzi Szybki dostęp nad wstążką</translation>
    </message>
    <message>
        <source>Show Quick Access Toolbar Below the Ribbon</source>
        <translation>Pokaż pasek narzędzi Szybki dostęp pod wstążką</translation>
    </message>
    <message>
        <source>Customize Quick Access Toolbar</source>
        <translation>Dostosuj pasek narzędzi Szybki dostęp</translation>
    </message>
    <message>
        <source>Customize Quick Access Toolbar...</source>
        <translation>Dostosuj pasek narzędzi Szybki dostęp...</translation>
    </message>
</context>
<context>
    <name>RibbonBarCustomizePage</name>
    <message>
        <source>Customize Ribbon</source>
        <translation>Dostosowywanie wstążki</translation>
    </message>
    <message>
        <source>Customize the Ribbon</source>
        <translation>Dostosuj wstążkę</translation>
    </message>
    <message>
        <source>&amp;Choose commands from:</source>
        <translation>&amp;Wybierz polecenia z:</translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation>&amp;Dodaj</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>&amp;Usuń</translation>
    </message>
    <message>
        <source>Customize the Ri&amp;bbon:</source>
        <translation>Dostosuj wstą&amp;żkę:</translation>
    </message>
    <message>
        <source>Ne&amp;w Tab</source>
        <translation>Nowa &amp;karta</translation>
    </message>
    <message>
        <source>&amp;New Group</source>
        <translation>Nowa &amp;grupa</translation>
    </message>
    <message>
        <source>Rena&amp;me...</source>
        <translation>Zmień &amp;nazwę...</translation>
    </message>
    <message>
        <source>Customizations:</source>
        <translation>Dostosowania:</translation>
    </message>
    <message>
        <source>Re&amp;set</source>
        <translation>&amp;Resetuj</translation>
    </message>
    <message>
        <source> (Custom)</source>
        <translation> (Niestandardowe)</translation>
    </message>
</context>
<context>
    <name>RibbonQuickAccessBarCustomizePage</name>
    <message>
        <source>Quick Access Toolbar</source>
        <translation>Pasek narzędzi Szybki dostęp</translation>
    </message>
    <message>
        <source>Customize the Quick Access Toolbar</source>
        <translation>Dostosuj pasek narzędzi Szybki dostęp</translation>
    </message>
    <message>
        <source>&amp;Choose commands from:</source>
        <translation>&amp;Wybierz polecenia z:</translation>
    </message>
    <message>
        <source>C&amp;ommands:</source>
        <translation>P&amp;olecenia:</translation>
    </message>
    <message>
        <source>S&amp;how Quick Access Toolbar below the Ribbon</source>
        <translation>&amp;Pokaż pasek narzędzi Szybki dostęp pod wstążką</translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation>&amp;Dodaj</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>&amp;Usuń</translation>
    </message>
    <message>
        <source>Re&amp;set</source>
        <translation>&amp;Resetuj</translation>
    </message>
</context>
<context>
    <name>RibbonRenameDialog</name>
    <message>
        <source>Rename</source>
        <translation>Zmień nazwę</translation>
    </message>
    <message>
        <source>&amp;Display Name:</source>
        <translation>&amp;Nazwa wyświetlana:</translation>
    </message>
</context>
</TS>
