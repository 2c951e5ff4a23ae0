<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>Zarvel::GridBase</name>
    <message>
        <source>Columns</source>
        <translation>Столбцы</translation>
    </message>
    <message>
        <source>Bands</source>
        <translation>Группы столбцов</translation>
    </message>
    <message>
        <source>Drag and drop columns here to customize layout</source>
        <translation>Перетащите сюда столбцы, чтобы настроить макет</translation>
    </message>
    <message>
        <source>Drag and drop bands here to customize layout</source>
        <translation>Перетащите сюда группы столбцов, чтобы настроить макет</translation>
    </message>
    <message>
        <source>Columns quick customization...</source>
        <translation>Быстрая настройка столбцов...</translation>
    </message>
    <message>
        <source>Bands quick customization...</source>
        <translation>Быстрая настройка групп столбцов...</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Копировать</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Вставить</translation>
    </message>
    <message>
        <source>Zoom In</source>
        <translation>Увеличить</translation>
    </message>
    <message>
        <source>Zoom Out</source>
        <translation>Уменьшить</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>Фильтр</translation>
    </message>
    <message>
        <source>Filter Editor...</source>
        <translation>Редактор фильтра...</translation>
    </message>
    <message>
        <source>Show Find Panel</source>
        <translation>Показать панель поиска</translation>
    </message>
    <message>
        <source>Best Fit</source>
        <translation>Оптимальная ширина</translation>
    </message>
    <message>
        <source>Footer</source>
        <translation>Нижняя панель</translation>
    </message>
    <message>
        <source>Sort Ascending</source>
        <translation>Сортировать по возрастанию</translation>
    </message>
    <message>
        <source>Sort Descending</source>
        <translation>Сортировать по убыванию</translation>
    </message>
    <message>
        <source>Clear Sorting</source>
        <translation>Сбросить сортировку</translation>
    </message>
    <message>
        <source>Expand All</source>
        <translation>Развернуть все</translation>
    </message>
    <message>
        <source>Collapse All</source>
        <translation>Свернуть все</translation>
    </message>
    <message>
        <source>Group By This Column</source>
        <translation>Группировать по этому столбцу</translation>
    </message>
    <message>
        <source>Group By Box</source>
        <translation>Панель группировки</translation>
    </message>
    <message>
        <source>Alignment</source>
        <translation>Выравнивание</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>По левому краю</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>По правому краю</translation>
    </message>
    <message>
        <source>Center</source>
        <translation>По центру</translation>
    </message>
    <message>
        <source>Field Chooser</source>
        <translation>Выбор полей</translation>
    </message>
    <message>
        <source>Hide This Column</source>
        <translation>Скрыть этот столбец</translation>
    </message>
    <message>
        <source>Group Footers</source>
        <translation>Итоги групп</translation>
    </message>
    <message>
        <source>Remove Row</source>
        <translation>Удалить строку</translation>
    </message>
    <message>
        <source>Sum</source>
        <translation>Сумма</translation>
    </message>
    <message>
        <source>Min</source>
        <translation>Минимум</translation>
    </message>
    <message>
        <source>Max</source>
        <translation>Максимум</translation>
    </message>
    <message>
        <source>Count</source>
        <translation>Количество</translation>
    </message>
    <message>
        <source>Average</source>
        <translation>Среднее</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Нет</translation>
    </message>
    <message>
        <source>Fields</source>
        <translation>Поля</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>Загрузить</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Сохранить</translation>
    </message>
    <message>
        <source>A&amp;djust Size</source>
        <translation>&amp;Подогнать размер</translation>
    </message>
    <message>
        <source>&amp;Actual Size</source>
        <translation>&amp;Исходный размер</translation>
    </message>
    <message>
        <source>&amp;Print</source>
        <translation>Пе&amp;чать</translation>
    </message>
    <message>
        <source>Open File</source>
        <translation>Открыть файл</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Сохранить как</translation>
    </message>
    <message>
        <source>SUM</source>
        <translation>СУММА</translation>
    </message>
    <message>
        <source>MIN</source>
        <translation>МИН</translation>
    </message>
    <message>
        <source>MAX</source>
        <translation>МАКС</translation>
    </message>
    <message>
        <source>AVG</source>
        <translation>СРЕД</translation>
    </message>
    <message>
        <source>Click here to add a new row</source>
        <translation>Щёлкните здесь, чтобы добавить новую строку</translation>
    </message>
    <message>
        <source>Drag a column header here to group by that column</source>
        <translation>Перетащите сюда заголовок столбца, чтобы сгруппировать по этому столбцу</translation>
    </message>
    <message>
        <source>PREVIEW</source>
        <translation>ПРЕДПРОСМОТР</translation>
    </message>
    <message>
        <source>Type here to find a text</source>
        <translation>Введите здесь текст для поиска</translation>
    </message>
    <message>
        <source>Filtering by Matches</source>
        <translation>Фильтрация по совпадениям</translation>
    </message>
    <message>
        <source>Match Case</source>
        <translation>Учитывать регистр</translation>
    </message>
    <message>
        <source>Match Case for Text</source>
        <translation>Учитывать регистр текста</translation>
    </message>
    <message>
        <source>Find Forward</source>
        <translation>Найти далее</translation>
    </message>
    <message>
        <source>Find Back</source>
        <translation>Найти назад</translation>
    </message>
    <message>
        <source>Edit Filter</source>
        <translation>Изменить фильтр</translation>
    </message>
    <message>
        <source>Start Filter Editing...</source>
        <translation>Начать изменение фильтра...</translation>
    </message>
    <message>
        <source>Show Filter History...</source>
        <translation>Показать историю фильтров...</translation>
    </message>
    <message>
        <source>Filter is Active</source>
        <translation>Фильтр активен</translation>
    </message>
    <message>
        <source>Panel Auto-Hide</source>
        <translation>Автоскрытие панели</translation>
    </message>
    <message>
        <source>Quantity %1  &lt;b&gt;Filtered %2&lt;/b&gt;   Conditions %3   </source>
        <translation>Количество %1  &lt;b&gt;Отфильтровано %2&lt;/b&gt;   Условия %3   </translation>
    </message>
    <message>
        <source>Equal</source>
        <translation>Равно</translation>
    </message>
    <message>
        <source>Not Equal</source>
        <translation>Не равно</translation>
    </message>
    <message>
        <source>Less</source>
        <translation>Меньше</translation>
    </message>
    <message>
        <source>Less or Equal</source>
        <translation>Меньше или равно</translation>
    </message>
    <message>
        <source>Greater</source>
        <translation>Больше</translation>
    </message>
    <message>
        <source>Greater or Equal</source>
        <translation>Больше или равно</translation>
    </message>
    <message>
        <source>Like</source>
        <translation>Похоже на</translation>
    </message>
    <message>
        <source>Not Like</source>
        <translation>Не похоже на</translation>
    </message>
    <message>
        <source>is Blank</source>
        <translation>пусто</translation>
    </message>
    <message>
        <source>is not Blank</source>
        <translation>не пусто</translation>
    </message>
    <message>
        <source>AND</source>
        <translation>И</translation>
    </message>
    <message>
        <source>OR</source>
        <translation>ИЛИ</translation>
    </message>
    <message>
        <source>NOT</source>
        <translation>НЕ</translation>
    </message>
    <message>
        <source>AND NOT</source>
        <translation>И НЕ</translation>
    </message>
    <message>
        <source>Filter is Empty</source>
        <translation>Фильтр пуст</translation>
    </message>
    <message>
        <source>Custom Filter</source>
        <translation>Настраиваемый фильтр</translation>
    </message>
    <message>
        <source>Filter Editor</source>
        <translation>Редактор фильтра</translation>
    </message>
    <message>
        <source>Column:</source>
        <translation>Столбец:</translation>
    </message>
    <message>
        <source>Find what:</source>
        <translation>Найти:</translation>
    </message>
    <message>
        <source>Search in results</source>
        <translation>Искать в результатах</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Настройки</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Сбросить</translation>
    </message>
    <message>
        <source>Add Group</source>
        <translation>Добавить группу</translation>
    </message>
    <message>
        <source>Add Condition</source>
        <translation>Добавить условие</translation>
    </message>
    <message>
        <source>Remove Condition</source>
        <translation>Удалить условие</translation>
    </message>
    <message>
        <source>Clear All</source>
        <translation>Очистить все</translation>
    </message>
    <message>
        <source>Custom...</source>
        <translation>Настраиваемый...</translation>
    </message>
    <message>
        <source>Set Filter by Value</source>
        <translation>Фильтр по значению</translation>
    </message>
    <message>
        <source>Blanks</source>
        <translation>Пустые</translation>
    </message>
    <message>
        <source>No blanks</source>
        <translation>Непустые</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Выделить все</translation>
    </message>
    <message>
        <source>Unselect All</source>
        <translation>Снять выделение</translation>
    </message>
    <message>
        <source>Filter History</source>
        <translation>История фильтров</translation>
    </message>
    <message>
        <source>Data Error</source>
        <translation>Ошибка данных</translation>
    </message>
    <message>
        <source>Can't set value to model.</source>
        <translation>Не удалось записать значение в модель.</translation>
    </message>
    <message>
        <source>Can't add new row to the model. Data provider is invalid.</source>
        <translation>Не удалось добавить новую строку в модель. Поставщик данных недействителен.</translation>
    </message>
    <message>
        <source>Can't add new row to the model. The row is not visible.</source>
        <translation>Не удалось добавить новую строку в модель. Строка не видна.</translation>
    </message>
    <message>
        <source>Can't submit row data to model.</source>
        <translation>Не удалось передать данные строки в модель.</translation>
    </message>
    <message>
        <source>Can't remove row.</source>
        <translation>Не удалось удалить строку.</translation>
    </message>
    <message>
        <source>Validation Error</source>
        <translation>Ошибка проверки</translation>
    </message>
    <message>
        <source>Qt-delegate is not configured properly.</source>
        <translation>Делегат Qt настроен неправильно.</translation>
    </message>
    <message>
        <source>The grid is not configured to show data.</source>
        <translation>Таблица не настроена для отображения данных.</translation>
    </message>
    <message>
        <source>Fixed At Left</source>
        <translation>Закреплено слева</translation>
    </message>
    <message>
        <source>Fixed At Right</source>
        <translation>Закреплено справа</translation>
    </message>
    <message>
        <source>Fixed At Top</source>
        <translation>Закреплено сверху</translation>
    </message>
    <message>
        <source>Fixed At Bottom</source>
        <translation>Закреплено снизу</translation>
    </message>
    <message>
        <source>Column Menu</source>
        <translation>Меню столбца</translation>
    </message>
    <message>
        <source>Filter Menu</source>
        <translation>Меню фильтра</translation>
    </message>
    <message>
        <source>true</source>
        <translation>истина</translation>
    </message>
    <message>
        <source>false</source>
        <translation>ложь</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>ОК</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
    <message>
        <source>Cell</source>
        <translation>Ячейка</translation>
    </message>
    <message>
        <source>Cells</source>
        <translation>Ячейки</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>Запись</translation>
    </message>
</context>
</TS>
