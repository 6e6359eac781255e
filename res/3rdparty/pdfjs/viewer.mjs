// The program's PDF viewer on pdf.js: one document at a time, opened from bytes
// the host hands over with qpdf_ShowPdfFile(). No document script runs, and the
// page never navigates: links leave through the host, which opens only web
// addresses in the system browser.
import * as pdfjsLib from "./build/pdf.mjs";
import { EventBus, LinkTarget, PDFLinkService, PDFViewer } from "./web/pdf_viewer.mjs";

pdfjsLib.GlobalWorkerOptions.workerSrc = new URL("./build/pdf.worker.mjs", import.meta.url).href;

const container = document.getElementById("viewerContainer");
const eventBus = new EventBus();
const linkService = new PDFLinkService({ eventBus, externalLinkTarget: LinkTarget.BLANK });
const pdfViewer = new PDFViewer({ container, eventBus, linkService, enableScripting: false });
linkService.setViewer(pdfViewer);

const pageNumber = document.getElementById("pageNumber");
const numPages = document.getElementById("numPages");
const scaleSelect = document.getElementById("scaleSelect");
const errorMessage = document.getElementById("errorMessage");

const viewerApplication = {
    loadingTask: null,
    pdfDocument: null,

    // Closes the current document; resolves once it is gone.
    async close() {
        errorMessage.hidden = true;
        const task = this.loadingTask;
        this.loadingTask = null;
        this.pdfDocument = null;
        pdfViewer.setDocument(null);
        linkService.setDocument(null);
        numPages.textContent = "";
        if (task)
            await task.destroy();
    },

    async open(args) {
        const task = pdfjsLib.getDocument({
            data: args.data,
            isEvalSupported: false,
            enableXfa: false,
        });
        this.loadingTask = task;
        try {
            const pdfDocument = await task.promise;
            if (this.loadingTask !== task)
                return;
            this.pdfDocument = pdfDocument;
            pdfViewer.setDocument(pdfDocument);
            linkService.setDocument(pdfDocument);
            numPages.textContent = "/ " + pdfDocument.numPages;
        } catch (reason) {
            if (this.loadingTask !== task)
                return;
            errorMessage.textContent = reason && reason.name === "PasswordException"
                ? "This document is protected by a password."
                : "The file could not be shown: it is not a readable PDF document.";
            errorMessage.hidden = false;
        }
    },
};
window.PDFViewerApplication = viewerApplication;

eventBus.on("pagesinit", () => { pdfViewer.currentScaleValue = scaleSelect.value; });
eventBus.on("pagechanging", (event) => { pageNumber.value = event.pageNumber; });
document.getElementById("previous").addEventListener("click", () => pdfViewer.previousPage());
document.getElementById("next").addEventListener("click", () => pdfViewer.nextPage());
document.getElementById("zoomIn").addEventListener("click", () => pdfViewer.increaseScale());
document.getElementById("zoomOut").addEventListener("click", () => pdfViewer.decreaseScale());
scaleSelect.addEventListener("change", () => { pdfViewer.currentScaleValue = scaleSelect.value; });
pageNumber.addEventListener("change", () => {
    const page = Number(pageNumber.value);
    if (viewerApplication.pdfDocument && page >= 1 && page <= viewerApplication.pdfDocument.numPages)
        pdfViewer.currentPageNumber = page;
    else
        pageNumber.value = pdfViewer.currentPageNumber;
});
document.getElementById("print").addEventListener("click", () => {
    if (bridge)
        bridge.printDoc();
});

export function b64toBlob(b64Data, contentType = "", sliceSize = 512) {
    const byteCharacters = atob(b64Data);
    const byteArrays = [];
    for (let offset = 0; offset < byteCharacters.length; offset += sliceSize) {
        const slice = byteCharacters.slice(offset, offset + sliceSize);
        const byteNumbers = new Array(slice.length);
        for (let i = 0; i < slice.length; i++)
            byteNumbers[i] = slice.charCodeAt(i);
        byteArrays.push(new Uint8Array(byteNumbers));
    }
    return new Blob(byteArrays, { type: contentType });
}

export function qpdf_ShowPdfFile(b64Data) {
    const reader = new FileReader();
    reader.onload = () => {
        const data = new Uint8Array(reader.result);
        viewerApplication.close().then(() => viewerApplication.open({ data }));
    };
    reader.readAsArrayBuffer(b64toBlob(b64Data));
}

// The host calls these as plain functions of the page.
window.b64toBlob = b64toBlob;
window.qpdf_ShowPdfFile = qpdf_ShowPdfFile;
