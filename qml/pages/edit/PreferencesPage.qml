import QtQuick
import QtQuick.Layouts
import tms.models 1.0
import tms.utils 1.0
import "../../components/widgets" as Widgets
import "preferences" as Preferences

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
        }
        Loader {
            id: quickBooksLoader

            active: false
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
        }
        Loader {
            id: servicesLoader

            active: false
        }
        Loader {
            id: expressCodesLoader

            active: false
        }
        Loader {
            id: eldLoader

            active: false
        }
        Loader {
            id: fuelCardsLoader

            active: false
        }
        Loader {
            id: tollsLoader

            active: false
        }
        Loader {
            id: ediLoader

            active: false
        }
        Loader {
            id: loadBoardProvidersLoader

            active: false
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
        }
        Loader {
            id: tmsAdminLoader

            active: false
            sourceComponent: Preferences.TmsAdminTab {
                editModel: root.editModel
            }
        }
    }
}
