<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>Zarvel::RibbonBar</name>
    <message>
        <source>Item %1</source>
        <translation>Élément %1</translation>
    </message>
    <message>
        <source>Suggested Actions</source>
        <translation>Actions suggérées</translation>
    </message>
    <message>
        <source>Actions</source>
        <translation>Actions</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Aide</translation>
    </message>
    <message>
        <source>Get help with</source>
        <translation>Obtenir de l&apos;aide sur</translation>
    </message>
    <message>
        <source>Search...</source>
        <translation>Rechercher...</translation>
    </message>
    <message>
        <source>One should add commands to custom groups. To create a group, choose page in list and press button &apos;Create group&apos;.</source>
        <translation>Les commandes doivent être ajoutées à des groupes personnalisés. Pour créer un groupe, choisissez une page dans la liste et cliquez sur le bouton &apos;Créer un groupe&apos;.</translation>
    </message>
    <message>
        <source>New Group</source>
        <translation>Nouveau groupe</translation>
    </message>
    <message>
        <source>New Page</source>
        <translation>Nouvelle page</translation>
    </message>
    <message>
        <source>&lt;Separator&gt;</source>
        <translation>&lt;Séparateur&gt;</translation>
    </message>
    <message>
        <source>Untitled</source>
        <translation>Sans titre</translation>
    </message>
    <message>
        <source>Recent Documents</source>
        <translation>Documents récents</translation>
    </message>
    <message>
        <source>Turn on/off Ribbon Simplified Mode</source>
        <translation>Activer/désactiver le mode simplifié du ruban</translation>
    </message>
    <message>
        <source>Simplified Ribbon</source>
        <translation>Ruban simplifié</translation>
    </message>
    <message>
        <source>Minimize the Ribbon</source>
        <translation>Réduire le ruban</translation>
    </message>
    <message>
        <source>Customize the Ribbon...</source>
        <translation>Personnaliser le ruban...</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>Show Quick Access Toolbar Above the Ribbon</source>
        <translation>Afficher la barre d&apos;outils Accès rapide au-dessus du ruban</translation>
    </message>
    <message>
        <source>Show Quick Access Toolbar Below the Ribbon</source>
        <translation>Afficher la barre d&apos;outils Accès rapide en dessous du ruban</translation>
    </message>
    <message>
        <source>Customize Quick Access Toolbar</source>
        <translation>Personnaliser la barre d&apos;outils Accès rapide</translation>
    </message>
    <message>
        <source>Customize Quick Access Toolbar...</source>
        <translation>Personnaliser la barre d&apos;outils Accès rapide...</translation>
    </message>
</context>
<context>
    <name>RibbonBarCustomizePage</name>
    <message>
        <source>Customize Ribbon</source>
        <translation>Personnaliser le ruban</translation>
    </message>
    <message>
        <source>Customize the Ribbon</source>
        <translation>Personnalisez le ruban</translation>
    </message>
    <message>
        <source>&amp;Choose commands from:</source>
        <translation>&amp;Choisir les commandes dans les catégories suivantes :</translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation>&amp;Ajouter</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>&amp;Supprimer</translation>
    </message>
    <message>
        <source>Customize the Ri&amp;bbon:</source>
        <translation>Personnaliser le r&amp;uban :</translation>
    </message>
    <message>
        <source>Ne&amp;w Tab</source>
        <translation>Nouvel &amp;onglet</translation>
    </message>
    <message>
        <source>&amp;New Group</source>
        <translation>Nouveau &amp;groupe</translation>
    </message>
    <message>
        <source>Rena&amp;me...</source>
        <translation>Reno&amp;mmer...</translation>
    </message>
    <message>
        <source>Customizations:</source>
        <translation>Personnalisations :</translation>
    </message>
    <message>
        <source>Re&amp;set</source>
        <translation>&amp;Réinitialiser</translation>
    </message>
    <message>
        <source> (Custom)</source>
        <translation> (Personnalisé)</translation>
    </message>
</context>
<context>
    <name>RibbonQuickAccessBarCustomizePage</name>
    <message>
        <source>Quick Access Toolbar</source>
        <translation>Barre d&apos;outils Accès rapide</translation>
    </message>
    <message>
        <source>Customize the Quick Access Toolbar</source>
        <translation>Personnaliser la barre d&apos;outils Accès rapide</translation>
    </message>
    <message>
        <source>&amp;Choose commands from:</source>
        <translation>&amp;Choisir les commandes dans les catégories suivantes :</translation>
    </message>
    <message>
        <source>C&amp;ommands:</source>
        <translation>C&amp;ommandes :</translation>
    </message>
    <message>
        <source>S&amp;how Quick Access Toolbar below the Ribbon</source>
        <translation>Affic&amp;her la barre d&apos;outils Accès rapide en dessous du ruban</translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation>&amp;Ajouter</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>&amp;Supprimer</translation>
    </message>
    <message>
        <source>Re&amp;set</source>
        <translation>&amp;Réinitialiser</translation>
    </message>
</context>
<context>
    <name>RibbonRenameDialog</name>
    <message>
        <source>Rename</source>
        <translation>Renommer</translation>
    </message>
    <message>
        <source>&amp;Display Name:</source>
        <translation>&amp;Nom d&apos;affichage :</translation>
    </message>
</context>
</TS>
