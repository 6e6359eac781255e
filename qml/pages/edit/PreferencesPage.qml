import QtQuick
import QtQuick.Layouts
import tms.models 1.0
import tms.utils 1.0
import "../../components/widgets" as Widgets
import "preferences" as Preferences
import "../../components/tabs" as Tabs

// The company's preferences in one editor window: a tab per area, each content
// bound to the preferences model, saved together by the window. The Accounting,
// RC/BOL and Message Templates contents are made with the page, before the
// model's values arrive, so that their text areas never write an empty text
// over a loaded one; the others are made on their tab's first click. A list tab
// asks its list again on every click.
EditPage {
    id: root

    readonly property Item contentStack: stack
    readonly property Item accountingTab: accountingLoader.item
    readonly property Item rcBolTab: rcBolLoader.item
    readonly property Item messageTemplatesTab: messagesTemplateLoader.item
    readonly property Item shopTab: shopLoader.item
    readonly property Item tmsAdminTab: tmsAdminLoader.item
    readonly property Item ediTab: ediLoader.item

    // Makes a tab's content, once.
    function createContent(loader) {
        loader.active = true
    }

    // A content that some tab has no document for yet: its tab stays hidden.
    function hasContent(loader) {
        return loader.sourceComponent !== null || loader.source.toString() !== ""
    }

    multipage: true
    analyticsName: "Preferences"
    parentAnalyticName: "Main"
    skipCreateItemAnalytic: true
    implicitWidth: d.currentContent ? d.currentContent.implicitWidth + 10 : 0

    tabPanelModel: TabPanelModel {
        TabPanelElement {
            text: qsTr("General")
            iconName: "tab_general"
        }
        TabPanelElement {
            objectName: "highlightingTab"
            text: qsTr("Highlighting")
            iconName: "highlighting"
            visible: root.hasContent(highlightLoader)
            onClicked: root.createContent(highlightLoader)
        }
        TabPanelElement {
            text: qsTr("Accounting")
            iconName: "accounting"
        }
        TabPanelElement {
            objectName: "factoringTab"
            text: qsTr("Factoring")
            iconName: "accounting"
            visible: root.hasContent(factoringLoader)
            onClicked: {
                root.createContent(factoringLoader)
                root.editModel.factoringProvidersModel.select()
            }
        }
        TabPanelElement {
            objectName: "quickBooksTab"
            text: qsTr("QuickBooks")
            iconName: "quickbooks"
            visible: root.hasContent(quickBooksLoader)
            onClicked: {
                root.createContent(quickBooksLoader)
                root.editModel.qbProvidersModel.select()
            }
        }
        TabPanelElement {
            text: qsTr("RC/BOL")
            iconName: "pmi"
        }
        TabPanelElement {
            objectName: "emailServiceTab"
            text: qsTr("Email Service")
            iconName: "send_email"
            visible: root.hasContent(emailServicesLoader)
            onClicked: {
                root.createContent(emailServicesLoader)
                root.editModel.emailServiceModel.select()
            }
        }
        TabPanelElement {
            objectName: "servicesTab"
            text: qsTr("Services")
            iconName: "config"
            visible: root.hasContent(servicesLoader)
            onClicked: {
                root.createContent(servicesLoader)
                root.editModel.serviceProvidersModel.select()
            }
        }
        TabPanelElement {
            objectName: "expressCodesTab"
            text: qsTr("Express Codes")
            iconName: "express_code"
            visible: root.hasContent(expressCodesLoader)
            onClicked: {
                root.createContent(expressCodesLoader)
                root.editModel.expressCodeProvidersModel.select()
            }
        }
        TabPanelElement {
            objectName: "eldTab"
            text: qsTr("ELD")
            iconName: "eld"
            visible: root.hasContent(eldLoader)
            onClicked: {
                root.createContent(eldLoader)
                root.editModel.eldProvidersModel.select()
            }
        }
        TabPanelElement {
            objectName: "fuelCardsTab"
            text: qsTr("Fuel Cards")
            iconName: "tab_fuel_card_transactions"
            visible: root.hasContent(fuelCardsLoader)
            onClicked: {
                root.createContent(fuelCardsLoader)
                root.editModel.fuelCardsProvidersModel.select()
            }
        }
        TabPanelElement {
            objectName: "tollsTab"
            text: qsTr("Tolls")
            iconName: "toll"
            visible: root.hasContent(tollsLoader)
            onClicked: {
                root.createContent(tollsLoader)
                root.editModel.tollProvidersModel.select()
            }
        }
        TabPanelElement {
            objectName: "ediTab"
            text: qsTr("EDI")
            iconName: "inspection"
            visible: d.ediShown && root.hasContent(ediLoader)
            onClicked: {
                root.createContent(ediLoader)
                root.editModel.ediProvidersModel.select()
                root.editModel.ediPartnershipsModel.select()
            }
        }
        TabPanelElement {
            objectName: "loadBoardsTab"
            text: qsTr("Load Boards")
            iconName: "inspection"
            visible: root.hasContent(loadBoardProvidersLoader)
            onClicked: {
                root.createContent(loadBoardProvidersLoader)
                root.editModel.loadBoardProvidersModel.select()
            }
        }
        TabPanelElement {
            text: qsTr("Message Templates")
            iconName: "tab_comments"
        }
        TabPanelElement {
            objectName: "widgetsTab"
            text: qsTr("Widgets")
            iconName: "widgets"
            onClicked: root.createContent(widgetsLoader)
        }
        TabPanelElement {
            objectName: "shopTab"
            text: qsTr("Shop")
            iconName: "parts"
            visible: d.shopShown
            onClicked: root.createContent(shopLoader)
        }
        TabPanelElement {
            objectName: "apiKeysTab"
            text: qsTr("API Keys")
            iconName: "log"
            visible: root.hasContent(apiKeysLoader)
            onClicked: {
                root.createContent(apiKeysLoader)
                root.editModel.apiKeysModel.select()
            }
        }
        TabPanelElement {
            objectName: "tmsAdminTab"
            text: qsTr("TMS Admin")
            iconName: "log"
            visible: d.tmsAdminShown
            onClicked: root.createContent(tmsAdminLoader)
        }
    }

    Component.onCompleted: {
        accountingLoader.active = true
        rcBolLoader.active = true
        messagesTemplateLoader.active = true
        Tracker.screenTriggered(root, root.title)
    }

    QtObject {
        id: d

        // Read once, as the page is made: switching them on the open page leaves the tabs as they are.
        property bool ediShown: false
        property bool shopShown: false
        property bool tmsAdminShown: false
        readonly property Item currentContent: stack.currentIndex >= 0 && stack.currentIndex < stack.children.length
                                               ? stack.children[stack.currentIndex] : null

        Component.onCompleted: {
            ediShown = String(Config.getValue(Config.EdiTendersEnabled)) === "1"
            shopShown = String(Config.getValue(Config.HideShop)) !== "1"
            tmsAdminShown = Rights.userId === 0
        }
    }

    StackLayout {
        id: stack

        anchors.fill: parent
        currentIndex: root.tabPanel ? root.tabPanel.currentIndex : 0

        Preferences.GeneralSettingsTab {
            editModel: root.editModel
        }
        Loader {
            id: highlightLoader

            active: false
            sourceComponent: Preferences.HighlightingTab {
                editModel: root.editModel ? root.editModel.highlightsModel : null
            }
        }
        Loader {
            id: accountingLoader

            active: false
            sourceComponent: Preferences.AccountingSettingsTab {
                editModel: root.editModel
            }
        }
        Loader {
            id: factoringLoader

            active: false
            sourceComponent: Preferences.ProviderAccountsTab {
                editModel: root.editModel
                listModel: root.editModel ? root.editModel.factoringProvidersModel : null
                popup: factoringProvidersPopup
                deleteOperation: "deleteFactoringProvider"
            }
        }
        Loader {
            id: quickBooksLoader

            active: false
            sourceComponent: Preferences.ProviderAccountsTab {
                editModel: root.editModel
                listModel: root.editModel ? root.editModel.qbProvidersModel : null
                popup: qbProvidersPopup
                deleteOperation: "deleteQbProvider"
            }
        }
        Loader {
            id: rcBolLoader

            active: false
            sourceComponent: Preferences.RcBolSettingsTab {
                editModel: root.editModel
            }
        }
        Loader {
            id: emailServicesLoader

            active: false
            sourceComponent: Preferences.ProviderAccountsTab {
                editModel: root.editModel
                listModel: root.editModel ? root.editModel.emailServiceModel : null
                popup: emailServicePopup
                deleteOperation: "deleteEmailProvider"
                newSaveEnabled: true
            }
        }
        Loader {
            id: servicesLoader

            active: false
            sourceComponent: Preferences.ProviderAccountsTab {
                editModel: root.editModel
                listModel: root.editModel ? root.editModel.serviceProvidersModel : null
                popup: serviceProvidersPopup
                deleteOperation: "deleteServiceProvider"
            }
        }
        Loader {
            id: expressCodesLoader

            active: false
            sourceComponent: Preferences.ProviderAccountsTab {
                editModel: root.editModel
                listModel: root.editModel ? root.editModel.expressCodeProvidersModel : null
                popup: expressCodeProvidersPopup
                deleteOperation: "deleteExpressCodeProvider"
            }
        }
        Loader {
            id: eldLoader

            active: false
            sourceComponent: Preferences.ProviderAccountsTab {
                editModel: root.editModel
                listModel: root.editModel ? root.editModel.eldProvidersModel : null
                popup: eldProvidersPopup
                deleteOperation: "deleteEldProvider"
            }
        }
        Loader {
            id: fuelCardsLoader

            active: false
            sourceComponent: Preferences.ProviderAccountsTab {
                editModel: root.editModel
                listModel: root.editModel ? root.editModel.fuelCardsProvidersModel : null
                popup: fuelCardsProvidersPopup
                deleteOperation: "deleteFuelCardsProvider"
            }
        }
        Loader {
            id: tollsLoader

            active: false
            sourceComponent: Preferences.ProviderAccountsTab {
                editModel: root.editModel
                listModel: root.editModel ? root.editModel.tollProvidersModel : null
                popup: tollProvidersPopup
                deleteOperation: "deleteTollProvider"
            }
        }
        Loader {
            id: ediLoader

            active: false
            sourceComponent: Tabs.EdiTab {
                editModel: root.editModel
                ediProvidersModel: root.editModel ? root.editModel.ediProvidersModel : null
                ediPartnershipsModel: root.editModel ? root.editModel.ediPartnershipsModel : null
            }
        }
        Loader {
            id: loadBoardProvidersLoader

            active: false
            sourceComponent: Preferences.ProviderAccountsTab {
                editModel: root.editModel
                listModel: root.editModel ? root.editModel.loadBoardProvidersModel : null
                popup: loadBoardProviderPopup
                deleteOperation: "deleteLoadBoard"
            }
        }
        Loader {
            id: messagesTemplateLoader

            active: false
            sourceComponent: Preferences.MessageTemplatesTab {
                editModel: root.editModel
            }
        }
        Loader {
            id: widgetsLoader

            active: false
            sourceComponent: Widgets.WidgetsTab {
                editModel: root.editModel
            }
        }
        Loader {
            id: shopLoader

            active: false
            sourceComponent: Preferences.ShopSettingsTab {
                editModel: root.editModel
            }
        }
        Loader {
            id: apiKeysLoader

            active: false
            sourceComponent: Preferences.ProviderAccountsTab {
                editModel: root.editModel
                listModel: root.editModel ? root.editModel.apiKeysModel : null
                popup: apiKeysPopup
                deleteOperation: "deleteApiKey"
                idFromFirstColumn: true
            }
        }
        Loader {
            id: tmsAdminLoader

            active: false
            sourceComponent: Preferences.TmsAdminTab {
                editModel: root.editModel
            }
        }
    }

    // The account editors of the provider tabs.
    Preferences.ProviderEditorPopup {
        id: factoringProvidersPopup

        objectName: "factoringProvidersPopup"
        loader.objectName: "factoringProvidersLoader"
        editorName: "factoring_providers"
        editorWidth: 700
        editorHeight: 300
        closeOnSave: false
        listModel: root.editModel ? root.editModel.factoringProvidersModel : null
    }

    Preferences.ProviderEditorPopup {
        id: qbProvidersPopup

        objectName: "qbProvidersPopup"
        loader.objectName: "qbProvidersLoader"
        editorName: "qb_providers"
        editorWidth: 520
        editorHeight: 630
        closeOnSave: false
        listModel: root.editModel ? root.editModel.qbProvidersModel : null
    }

    Preferences.ProviderEditorPopup {
        id: emailServicePopup

        objectName: "emailServicePopup"
        loader.objectName: "emailServiceLoader"
        editorName: "email_smtp_providers"
        editorWidth: 400
        editorHeight: 450
        closeOnSave: false
        listModel: root.editModel ? root.editModel.emailServiceModel : null
    }

    Preferences.ProviderEditorPopup {
        id: serviceProvidersPopup

        objectName: "serviceProvidersPopup"
        loader.objectName: "serviceProvidersLoader"
        editorName: "service_providers"
        editorWidth: 400
        editorHeight: 400
        closeOnSave: true
        listModel: root.editModel ? root.editModel.serviceProvidersModel : null
    }

    Preferences.ProviderEditorPopup {
        id: expressCodeProvidersPopup

        objectName: "expressCodeProvidersPopup"
        loader.objectName: "expressCodeProvidersLoader"
        editorName: "express_code_providers"
        editorWidth: 400
        editorHeight: 400
        closeOnSave: true
        listModel: root.editModel ? root.editModel.expressCodeProvidersModel : null
    }

    Preferences.ProviderEditorPopup {
        id: eldProvidersPopup

        objectName: "eldProvidersPopup"
        loader.objectName: "eldProvidersLoader"
        editorName: "eld_providers"
        editorWidth: 400
        editorHeight: 450
        closeOnSave: false
        listModel: root.editModel ? root.editModel.eldProvidersModel : null
    }

    Preferences.ProviderEditorPopup {
        id: fuelCardsProvidersPopup

        objectName: "fuelCardsProvidersPopup"
        loader.objectName: "fuelCardsProvidersLoader"
        editorName: "fuel_card_providers"
        editorWidth: 400
        editorHeight: 400
        closeOnSave: false
        requeryOnSave: true
        listModel: root.editModel ? root.editModel.fuelCardsProvidersModel : null
    }

    Preferences.ProviderEditorPopup {
        id: tollProvidersPopup

        objectName: "tollProvidersPopup"
        loader.objectName: "tollProvidersLoader"
        editorName: "toll_providers"
        editorWidth: 400
        editorHeight: 300
        closeOnSave: true
        listModel: root.editModel ? root.editModel.tollProvidersModel : null
    }

    Preferences.ProviderEditorPopup {
        id: loadBoardProviderPopup

        objectName: "loadBoardProviderPopup"
        loader.objectName: "loadBoardProviderLoader"
        editorName: "loadboard_providers"
        editorWidth: 400
        editorHeight: 330
        closeOnSave: false
        listModel: root.editModel ? root.editModel.loadBoardProvidersModel : null
    }

    Preferences.ProviderEditorPopup {
        id: apiKeysPopup

        objectName: "apiKeysPopup"
        loader.objectName: "apiKeysEditLoader"
        editorName: "api_keys"
        editorWidth: 400
        editorHeight: 250
        closeOnSave: true
        newSecretField: "apiKey"
        listModel: root.editModel ? root.editModel.apiKeysModel : null
    }
}
