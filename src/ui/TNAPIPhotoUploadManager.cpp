/*
 * Sets up the photo upload request: the upload method name, service and request type, with every
 * upload sent.
 */
#include "ui/TNAPIPhotoUploadManager.h"

TNAPIPhotoUploadManager::TNAPIPhotoUploadManager() { setRepeatPolicy(RTAPIRepeatPolicy::SendEvery); }

QString TNAPIPhotoUploadManager::methodName() const { return QStringLiteral("upload.do"); }
QString TNAPIPhotoUploadManager::serviceType() const { return QStringLiteral("TNServiceTarn"); }
RTAPIManagerRequestType TNAPIPhotoUploadManager::requestType() const { return RTAPIManagerRequestTypeUpload; }

#include "moc_TNAPIPhotoUploadManager.cpp"
