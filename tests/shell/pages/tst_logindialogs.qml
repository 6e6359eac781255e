import QtQuick
import QtTest
import QtQuick.Controls
import tms.test 1.0
import tms.utils 1.0
import "qrc:/qml/components" as C
import "qrc:/qml/components/dialogs" as Dialogs

// The sign-in dialogs on their own: the company list and its search, the code
// field, the policy consent and the password rules.
Item {
    id: root

    width: 850
    height: 700

    Dialogs.CompanySelectionDialog {
        id: companies

        tenantModel: TestShell.tenants([
            { id: "fab-1", name: "Fab Freight", mcNumber: "MC1", dotNumber: "D1" },
            { id: "northwind", name: "Northwind Logistics", mcNumber: "", dotNumber: "" },
            { id: "T-77", name: "Acme", mcNumber: "", dotNumber: "DOT77" }
        ])
    }

    Dialogs.VerificationCodeDialog {
        id: code

        email: "vera@northwind.example"
    }

    Dialogs.PoliciesDialog {
        id: policies
    }

    Dialogs.CreatePasswordDialog {
        id: create
    }

    SignalSpy {
        id: chosen

        target: companies
        signalName: "tenantAccepted"
    }

    SignalSpy {
        id: codes

        target: code
        signalName: "twoFactorCodeAccepted"
    }

    SignalSpy {
        id: created

        target: create
        signalName: "passwordCreated"
    }

    TestCase {
        name: "LoginDialogs"
        when: windowShown

        function typeText(text) {
            for (let i = 0; i < text.length; ++i)
                keyClick(text.charAt(i))
        }

        function rows() {
            const list = findChild(companies, "companyList")
            const shown = []
            for (let i = 0; i < list.count; ++i) {
                list.currentIndex = i
                shown.push(list.currentItem)
            }
            list.currentIndex = -1
            return shown
        }

        function rowOf(id) {
            return rows().find(function(row) { return row.tenantId === id })
        }

        function test_companyFilter_data() {
            return [
                { tag: "all", search: "", ids: ["fab-1", "northwind", "T-77"] },
                { tag: "name in any case", search: "FAB", ids: ["fab-1"] },
                { tag: "id", search: "t-7", ids: ["T-77"] },
                { tag: "nothing", search: "zz", ids: [] }
            ]
        }

        function test_companyFilter(data) {
            companies.open()
            tryCompare(companies, "opened", true)
            findChild(companies, "companySearchField").text = data.search
            compare(rows().map(function(row) { return row.tenantId }), data.ids)
            companies.close()
            findChild(companies, "companySearchField").text = ""
        }

        function test_companySelection() {
            chosen.clear()
            const search = findChild(companies, "companySearchField")
            search.text = ""
            companies.open()
            tryCompare(companies, "opened", true)
            verify(search.activeFocus)
            compare(companies.standardButtons, Dialog.Cancel)

            // Rows without numbers have one line.
            verify(!findChild(rowOf("northwind"), "numbersLine").visible)
            verify(findChild(rowOf("fab-1"), "numbersLine").visible)
            verify(findChild(rowOf("T-77"), "numbersLine").visible)

            mouseClick(rowOf("northwind"))
            compare(companies.selectedTenantId, "northwind")
            PageScreenshot.save(root, "company-dialog")
            compare(companies.standardButtons, Dialog.Ok | Dialog.Cancel)
            // A search that shows as many rows keeps the choice ("t" is in every name or id).
            const list = findChild(companies, "companyList")
            search.text = "t"
            waitForItemPolished(list)
            compare(rows().length, 3)
            compare(companies.selectedTenantId, "northwind")
            // One that hides rows clears it.
            search.text = "north"
            tryCompare(companies, "selectedTenantId", "")
            compare(companies.standardButtons, Dialog.Cancel)
            search.text = ""

            // A double click chooses at once, whatever was selected.
            mouseClick(rowOf("fab-1"))
            mouseDoubleClickSequence(rowOf("T-77"))
            compare(chosen.count, 1)
            compare(chosen.signalArguments[0][0], "T-77")
            verify(!companies.visible)

            // OK hands back the selected company; the search text stays.
            search.text = "acme"
            companies.open()
            tryCompare(companies, "opened", true)
            compare(search.text, "acme")
            mouseClick(rowOf("T-77"))
            companies.accept()
            compare(chosen.count, 2)
            compare(chosen.signalArguments[1][0], "T-77")
            search.text = ""
        }

        function test_codeField() {
            codes.clear()
            code.open()
            tryCompare(code, "opened", true)
            const field = findChild(code, "codeField")
            const verifyButton = findChild(code, "verifyButton")
            verify(field.activeFocus)
            typeText("4a7-1 9x2")
            compare(field.text, "47192")
            verify(!verifyButton.enabled)
            keyClick(Qt.Key_Return)
            compare(codes.count, 0)
            typeText("05")
            compare(field.text, "471920")
            verify(verifyButton.enabled)
            keyClick(Qt.Key_Return)
            compare(codes.count, 1)
            compare(codes.signalArguments[0][0], "471920")
            verify(!code.visible)
            // Escape does not close it, and it opens empty again.
            code.open()
            tryCompare(code, "opened", true)
            compare(field.text, "")
            keyClick(Qt.Key_Escape)
            verify(code.visible)
            code.close()
        }

        function test_policies() {
            const terms = Config.getTermsAndConditionsUrl()
            const privacy = Config.getPrivacyPolicyUrl()
            verify(terms !== "" && privacy !== "")
            compare(policies.title, "We've updated our Privacy Policy and Terms of Services")
            compare(findChild(policies, "policiesText").richText,
                    "I have read and agree to the <a href='" + terms + "'>Terms and Conditions</a> & <a href='"
                    + privacy + "'>Privacy Policy</a>")

            policies.open()
            tryCompare(policies, "opened", true)
            const ok = findChild(policies, "policiesOkButton")
            const box = findChild(policies, "policiesBox")
            verify(!ok.enabled)
            mouseClick(box)
            verify(ok.enabled)
            mouseClick(box)
            verify(!ok.enabled)
            keyClick(Qt.Key_Escape)
            verify(policies.visible)
            mouseClick(box)
            PageScreenshot.save(root, "policies-dialog")
            policies.close()
            // The tick survives reopening.
            policies.open()
            tryCompare(policies, "opened", true)
            verify(box.checked)
            verify(ok.enabled)
            policies.close()
        }

        function test_passwordRules_data() {
            return [
                { tag: "abc", text: "abc", marks: ["•", "•", "•", "•"] },
                { tag: "Abcdefgh", text: "Abcdefgh", marks: ["•", "•", "✓", "✓"] },
                { tag: "Abcdefg1!", text: "Abcdefg1!", marks: ["✓", "✓", "✓", "✓"] }
            ]
        }

        function test_passwordRules(data) {
            create.open()
            tryCompare(create, "opened", true)
            const rules = findChild(create, "passwordRules")
            const first = findChild(create, "passwordField")
            verify(first.textActiveFocus)
            verify(rules.visible)
            typeText(data.text)
            const names = ["digitsRule", "specialRule", "lengthRule", "lettersRule"]
            for (let i = 0; i < names.length; ++i) {
                const rule = findChild(rules, names[i])
                const mark = findChild(rule, "mark")
                compare(mark.text, data.marks[i], names[i])
                const colour = data.marks[i] === "✓" ? "#009306" : "#8c8c8c"
                verify(Qt.colorEqual(mark.color, colour), names[i])
                verify(Qt.colorEqual(findChild(rule, "rule").color, colour), names[i])
            }
            if (data.tag === "Abcdefgh")
                PageScreenshot.save(root, "create-password-dialog")
            create.close()
        }

        function test_createPassword() {
            created.clear()
            create.open()
            tryCompare(create, "opened", true)
            const first = findChild(create, "passwordField")
            const second = findChild(create, "passwordConfirmField")
            const next = findChild(create, "nextButton")
            compare(first.text, "")
            // A blank cannot be typed.
            typeText("Abc defg1!")
            compare(first.text, "Abcdefg1!")
            second.text = "Abcdefg1?"
            verify(!next.enabled)
            second.text = "Abcdefg1!"
            verify(next.enabled)
            mouseClick(next)
            compare(created.count, 1)
            compare(created.signalArguments[0][0], "Abcdefg1!")
            verify(!create.visible)

            // Empty again on the next opening; the rules hide on an empty, unfocused field.
            create.open()
            tryCompare(create, "opened", true)
            compare(first.text, "")
            compare(second.text, "")
            second.forceActiveFocus()
            verify(!findChild(create, "passwordRules").visible)
            mouseClick(findChild(create, "backButton"))
            verify(!create.visible)
        }
    }
}
