#pragma once

// The numbers of the game server's requests, as the server knows them.
enum kServerRequestType : int {
    kServerRequestRegisterClient = 5,
    kServerRequestReconnectClient = 50,
    kServerRequestLinkKey = 52,
    kServerRequestValidateKey = 55,
    kServerRequestUploadData = 110,
    // No request of the game sends it; its address takes the package segment like 110 and 140.
    kServerRequestUploadPackage = 117,
    kServerRequestDownloadPackage = 140,
    kServerRequestGetConfig = 146,
    kServerRequestGetUserState = 147,
    kServerRequestLogin = 150,
    kServerRequestLogout = 151,
    kServerRequestReportOnline = 180,
};
