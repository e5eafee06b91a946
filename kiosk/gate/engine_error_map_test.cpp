/*
 * Checks that engine load errors map to the navigation statuses and texts of the status table,
 * that aborted and error-free loads give no status, and that status texts hold at the table's
 * edges and for codes outside it.
 */
#include "kiosk/gate/engine_error_map.h"

#include <gtest/gtest.h>

#include <string>

#include "kiosk/gate/navigation_status.h"

namespace paloma {
namespace {

// One expectation: an engine code in a domain, the status it must map to and that status's text.
struct MapRow {
    int code;
    EngineErrorDomain domain;
    int status;
    std::string text;
};

TEST(EngineErrorMap, ErrorsBecomeTheStatusesOfTheTable) {
    using D = EngineErrorDomain;
    // HTTP statuses pass through from both the status and the HTTP domain, Dns and Certificate
    // pick their status by domain alone, and other negative codes go through the network table,
    // the certificate range (-200 through the Connection domain), or the download-failure fallback
    // for an unlisted code such as -9999.
    const MapRow rows[] = {
        {404, D::HttpStatusCode, 404, "Object Not Found"},
        {403, D::HttpStatusCode, 403, "Request Forbidden"},
        {500, D::HttpStatusCode, 500, "Internal Server Error"},
        {503, D::Http, 503, "Temporarily overloaded"},
        {-105, D::Connection, -2146697211, "Requested resource is not found"},
        {-137, D::Connection, -2146697211, "Requested resource is not found"},
        {-802, D::Dns, -2146697211, "Requested resource is not found"},
        {-102, D::Connection, -2146697212, "Unable to connect to server"},
        {-106, D::Connection, -2146697212, "Unable to connect to server"},
        {-118, D::Connection, -2146697205, "Connection timed out"},
        {-7, D::Internal, -2146697205, "Connection timed out"},
        {-6, D::Internal, -2146697210, "Requested object is not found"},
        {-202, D::Certificate, -2146697202, "Navigation request has encountered a security issue"},
        {-200, D::Connection, -2146697202, "Navigation request has encountered a security issue"},
        {-312, D::Connection, -2146697202, "Navigation request has encountered a security issue"},
        {-300, D::Internal, -2146697214, "URL string is not valid"},
        {-302, D::Internal, -2146697203, "Protocol is not recognized"},
        {-310, D::Http, -2146697196, "Attempt to redirect the navigation failed"},
        {-324, D::Http, -2146697209, "Requested data is not available"},
        {-101, D::Connection, -2146697208, "Failure occured during download"},
        {-9999, D::Internal, -2146697208, "Failure occured during download"},
    };
    for (const MapRow& row : rows) {
        // Puts the row's code into any failure message, so a failing row can be told apart.
        SCOPED_TRACE(row.code);
        const std::optional<int> status = EngineErrorMap::StatusFor(row.code, row.domain);
        ASSERT_TRUE(status.has_value());
        EXPECT_EQ(*status, row.status);
        EXPECT_EQ(NavigationStatus::Text(*status), row.text);
    }
}

TEST(EngineErrorMap, AbortedAndSuccessfulLoadsAreNoErrors) {
    // -3 is the aborted code and 0 means no error; both give nothing, whatever the domain.
    EXPECT_EQ(EngineErrorMap::StatusFor(-3, EngineErrorDomain::Internal), std::nullopt);
    EXPECT_EQ(EngineErrorMap::StatusFor(0, EngineErrorDomain::None), std::nullopt);
}

TEST(NavigationStatus, TextsAtTheEdgesOfTheTable) {
    // The unsigned constants are cast to int so they compare with the table's signed statuses.
    EXPECT_EQ(NavigationStatus::Text(static_cast<int>(0x800C0002u)), "URL string is not valid");
    EXPECT_EQ(NavigationStatus::Text(static_cast<int>(0x800C0018u)), "Binding is terminated");
    EXPECT_EQ(NavigationStatus::Text(static_cast<int>(0x80070005u)),
              "Requested resource is not found");
    EXPECT_EQ(NavigationStatus::Text(960), "Permission to download is declined");
    EXPECT_EQ(NavigationStatus::Text(599), "The server failed to answer this request");
    // The smallest and the largest int both get the fallback text.
    EXPECT_EQ(NavigationStatus::Text(-2147483647 - 1), "The page could not be loaded");
    EXPECT_EQ(NavigationStatus::Text(2147483647), "The page could not be loaded");
}

}  // namespace
}  // namespace paloma
