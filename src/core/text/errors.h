// The error types the program raises. Handlers never catch them; the ui layer
// catches pixmoor::Error around every event handler and shows its message in
// the application's error box.
#pragma once

#include <stdexcept>
#include <string>

namespace pixmoor {

class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A file that could not be opened for reading.
class FileOpenError : public Error {
public:
    explicit FileOpenError(const std::string& path) : Error("Cannot open file " + path) {}
};

// A stream that ended before the bytes a reader needed.
class StreamReadError : public Error {
public:
    StreamReadError() : Error("Stream read error") {}
};

// Bytes that no bitmap can be made of. A missing "BM" or a plane count
// other than 1 gives the plain message; every other reason is told after it,
// as "Bitmap image is not valid: <reason>".
class InvalidBitmapError : public Error {
public:
    InvalidBitmapError() : Error("Bitmap image is not valid") {}
    explicit InvalidBitmapError(const std::string& message) : Error(message) {}
};

// A folder or file operation the system refused; the message is the system's reason.
class InOutError : public Error {
public:
    InOutError(const std::string& message, int code) : Error(message), code_(code) {}
    int code() const { return code_; }

private:
    int code_;
};

}  // namespace pixmoor
