#include "SQLFinder.h"

#include "frmVEVovado.h"

#include "platform/ui/Modal.h"

void SQLFinder::Clear_Results() {
    m_lngResultID = 0;
    m_strResult1.clear();
    m_strResult2.clear();
    m_strResult3.clear();
    m_sngResultAmt = 0;
}

void SQLFinder::Find_Users(adodb::Connection& pConn, bool& pWinXP, int& pEngine, int& pFind) {
    Clear_Results();
    (void)pWinXP;
    frmVEVovado window(pConn, pEngine, pFind);
    if (ui::showModal(window) == QDialog::Accepted) m_lngResultID = window.pickedId();
}
