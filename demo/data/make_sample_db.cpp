// Builds the showcase's sample database: customers, products with small
// pictures, orders and their planned deliveries (events), a few thousand rows
// in all. The content is the same
// on every run (a fixed pseudo-random sequence), so screenshots and browser
// tests can rely on it.
//
//   zq_make_sample_db <output.sqlite>
//
// The file is written next to the output under a temporary name and renamed
// into place, so a running server never sees half a database.
#include <png.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/db/SQLiteDatabase.h"

namespace {

using db::TSQLiteValue;

/// A small linear congruential generator: the same numbers everywhere.
class TRandom {
 public:
  explicit TRandom(unsigned seed) : FState(seed) {}
  // The state wraps around by the rules of unsigned arithmetic, which is part of the generator.
  // The lowest bits of such a sequence repeat after a few steps, so eight are dropped; the result
  // is 0 to 16777215.
  unsigned Next() {
    FState = FState * 1103515245u + 12345u;
    return (FState >> 8) & 0xFFFFFF;
  }
  // Gives 0 to n - 1; n must be above 0, since the remainder by 0 is undefined.
  int Below(int n) { return static_cast<int>(Next() % static_cast<unsigned>(n)); }
  // The length comes from the array's type, so a table can grow without a count to adjust.
  template <class T, size_t N>
  const T& Pick(const T (&items)[N]) { return items[Below(static_cast<int>(N))]; }

 private:
  unsigned FState;
};

const char* const kFirst[] = {"Anna", "Bruno", "Chloé", "Dmitri", "Elena", "Farid", "Grace", "Hiroshi", "Inés", "Jonas",
                              "Kateřina", "Liam", "Maya", "Noah", "Olga", "Pedro", "Quentin", "Rosa", "Sven", "Tariq",
                              "Uma", "Viktor", "Wen", "Ximena", "Yusuf", "Zoë"};
const char* const kLast[] = {"Andersen", "Becker", "Costa", "Dubois", "Eriksen", "Fischer", "García", "Hansen",
                             "Ivanova", "Jensen", "Kowalski", "Lambert", "Müller", "Novak", "O'Brien", "Petrov",
                             "Quinn", "Rossi", "Schmidt", "Tanaka", "Ueda", "Vargas", "Weber", "Xu", "Yilmaz", "Zimmermann"};
struct TCity {
  const char* City;
  const char* Country;
};
const TCity kCities[] = {{"Berlin", "DE"},  {"Hamburg", "DE"},   {"Paris", "FR"},     {"Lyon", "FR"},
                         {"Madrid", "ES"},  {"Sevilla", "ES"},   {"London", "GB"},    {"Leeds", "GB"},
                         {"Roma", "IT"},    {"Milano", "IT"},    {"Warszawa", "PL"},  {"Praha", "CZ"},
                         {"Wien", "AT"},    {"Zürich", "CH"},    {"Stockholm", "SE"}, {"Oslo", "NO"},
                         {"Lisboa", "PT"},  {"Dublin", "IE"},    {"New York", "US"},  {"Chicago", "US"},
                         {"Toronto", "CA"}, {"México", "MX"},    {"São Paulo", "BR"}, {"Tokyo", "JP"}};
const char* const kStreets[] = {"Main Street", "Station Road", "Market Square", "Church Lane", "Park Avenue",
                                "High Street", "Mill Road", "Harbour Way"};
const char* const kCategories[] = {"Beverages", "Condiments", "Confections", "Dairy", "Grains", "Meat", "Produce",
                                   "Seafood"};
const char* const kAdjectives[] = {"Organic", "Smoked", "Sweet", "Spicy", "Classic", "Golden", "Wild", "Alpine",
                                   "Roasted", "Fresh"};
const char* const kNouns[] = {"Tea", "Coffee", "Syrup", "Mustard", "Chocolate", "Cheese", "Bread", "Sausage",
                              "Apples", "Salmon", "Honey", "Pasta", "Olives", "Biscuits", "Yoghurt"};
const char* const kStatus[] = {"new", "paid", "shipped", "delivered", "cancelled"};

/// A 32×32 PNG: a coloured disc on a lighter background, its hue from `seed`.
std::string MakePicture(int seed) {
  const int size = 32;
  // A position from 0 up to 6 around the colour circle. 47 and 360 share no factor, so the 120
  // products get 120 different hues.
  double hue = (seed * 47 % 360) / 60.0;
  // Reads a channel from a trapezoid over the circle: rising from 0 to 1, full until 3, falling
  // until 4, then 0, scaled to 60 to 240. The offsets 0, 4 and 2 set the channels a third of the
  // circle apart. Seed 0 has hue 0, so red and green are 60 and blue, at position 2, is 240.
  auto channel = [&](double offset) {
    double x = std::fmod(hue + offset, 6.0);
    double v = x < 1 ? x : x < 3 ? 1 : x < 4 ? 4 - x : 0;
    return static_cast<int>(60 + 180 * v);
  };
  int r = channel(0), g = channel(4), b = channel(2);
  std::vector<unsigned char> pixels(size * size * 3);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      // The centre lies between pixels 15 and 16, so the disc is symmetric; with radius 13 it
      // covers columns 3 to 28.
      double dx = x - 15.5, dy = y - 15.5;
      bool disc = dx * dx + dy * dy < 13.0 * 13.0;
      unsigned char* p = &pixels[static_cast<size_t>((y * size + x) * 3)];
      p[0] = static_cast<unsigned char>(disc ? r : 235);
      p[1] = static_cast<unsigned char>(disc ? g : 235);
      p[2] = static_cast<unsigned char>(disc ? b : 240);
    }
  }
  std::string out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // libpng reports an error by jumping back to this point. out and pixels are made before it, so
  // they are still alive here and the throw destroys them as usual.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    throw std::runtime_error("PNG encoding failed");
  }
  png_set_write_fn(
      png, &out,
      [](png_structp p, png_bytep data, png_size_t n) {
        static_cast<std::string*>(png_get_io_ptr(p))->append(reinterpret_cast<const char*>(data), n);
      },
      nullptr);
  png_set_IHDR(png, info, size, size, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  // Rows lie one after another without padding, 32 * 3 = 96 bytes each, which matches the 8-bit
  // RGB declared in the header.
  for (int y = 0; y < size; ++y) png_write_row(png, &pixels[static_cast<size_t>(y * size * 3)]);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

// dayOfYear counts from 0 and must stay within 0 to 364, or the loop would run past December. Leap
// days are left out: day 59 of 2024 loses 31 and then 28 and becomes 2024-03-01.
std::string Date(int year, int dayOfYear) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  int month = 0, day = dayOfYear;
  while (day >= kDays[month]) day -= kDays[month++];
  char buf[48];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", year, month + 1, day + 1);
  return buf;
}

void Build(const std::string& path) {
  auto db = db::TSQLiteConnection::Open(path);
  db->ExecuteScript(R"sql(
    CREATE TABLE customers (
      id INTEGER PRIMARY KEY AUTOINCREMENT,
      company VARCHAR(60) NOT NULL,
      contact VARCHAR(60),
      email VARCHAR(80),
      street VARCHAR(60),
      city VARCHAR(40),
      country CHAR(2),
      since DATE,
      credit_limit NUMERIC(10,2),
      active BOOLEAN NOT NULL DEFAULT 1,
      notes MEMO);
    CREATE TABLE products (
      id INTEGER PRIMARY KEY AUTOINCREMENT,
      name VARCHAR(60) NOT NULL,
      category VARCHAR(30) NOT NULL,
      unit_price NUMERIC(10,2) NOT NULL,
      in_stock INTEGER NOT NULL DEFAULT 0,
      discontinued BOOLEAN NOT NULL DEFAULT 0,
      picture GRAPHIC);
    CREATE TABLE orders (
      id INTEGER PRIMARY KEY AUTOINCREMENT,
      customer_id INTEGER NOT NULL REFERENCES customers(id),
      product_id INTEGER NOT NULL REFERENCES products(id),
      order_date DATE NOT NULL,
      shipped DATETIME,
      quantity SMALLINT NOT NULL,
      unit_price NUMERIC(10,2) NOT NULL,
      discount REAL NOT NULL DEFAULT 0,
      status VARCHAR(12) NOT NULL);
    CREATE INDEX orders_customer ON orders(customer_id);
    CREATE INDEX orders_product ON orders(product_id);
    CREATE TABLE events (
      id INTEGER PRIMARY KEY AUTOINCREMENT,
      subject VARCHAR(120) NOT NULL,
      start_time DATETIME NOT NULL,
      end_time DATETIME NOT NULL,
      color SMALLINT NOT NULL DEFAULT -1,
      location VARCHAR(40));
    CREATE INDEX events_start ON events(start_time);
  )sql");
  // The one generator feeds the tables in turn, so an added or removed draw changes the rows after
  // it, and with them what the browser tests see.
  TRandom rnd(20240229);
  // Without a transaction SQLite would commit each INSERT on its own, which is far slower for
  // thousands of rows.
  db->StartTransaction();
  const int customers = 500, products = 120, orders = 3000;
  for (int i = 0; i < customers; ++i) {
    const char* last = rnd.Pick(kLast);
    const char* first = rnd.Pick(kFirst);
    const TCity& c = rnd.Pick(kCities);
    std::string company = std::string(last) + (i % 3 == 0 ? " & Sons" : i % 3 == 1 ? " Trading" : " GmbH");
    std::string email;
    // Bytes of 0x80 and above are skipped, which drops accented letters whole and keeps tolower
    // within its valid range: "Chloé" becomes "chlo". The row number added next keeps the
    // addresses distinct.
    for (const char* p = first; *p; ++p)
      if (static_cast<unsigned char>(*p) < 0x80) email.push_back(static_cast<char>(std::tolower(*p)));
    email += "." + std::to_string(i + 1) + "@example.com";
    // Values go in as parameters, so the quote in O'Brien needs no escaping. Credit limits run
    // from 250 to 50000 in steps of 250, and about one customer in ten is inactive.
    db->Execute(
        "INSERT INTO customers (company, contact, email, street, city, country, since, credit_limit, active, notes) "
        "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)",
        {TSQLiteValue::FromText(company), TSQLiteValue::FromText(std::string(first) + " " + last),
         TSQLiteValue::FromText(email),
         TSQLiteValue::FromText(std::to_string(1 + rnd.Below(200)) + " " + rnd.Pick(kStreets)),
         TSQLiteValue::FromText(c.City), TSQLiteValue::FromText(c.Country),
         TSQLiteValue::FromText(Date(2010 + rnd.Below(14), rnd.Below(365))),
         TSQLiteValue::FromFloat((1 + rnd.Below(200)) * 250.0), TSQLiteValue::FromInt(rnd.Below(10) != 0),
         i % 7 == 0 ? TSQLiteValue::FromText("Prefers delivery before noon.") : TSQLiteValue::Null()});
  }
  for (int i = 0; i < products; ++i) {
    std::string name = std::string(rnd.Pick(kAdjectives)) + " " + rnd.Pick(kNouns) + " " + std::to_string(i + 1);
    // Categories go round in turn, 15 products in each of the eight; prices run from 1.99 to
    // 99.98.
    db->Execute(
        "INSERT INTO products (name, category, unit_price, in_stock, discontinued, picture) "
        "VALUES (?1, ?2, ?3, ?4, ?5, ?6)",
        {TSQLiteValue::FromText(name), TSQLiteValue::FromText(kCategories[i % std::size(kCategories)]),
         TSQLiteValue::FromFloat((199 + rnd.Below(9800)) / 100.0), TSQLiteValue::FromInt(rnd.Below(500)),
         TSQLiteValue::FromInt(i % 11 == 0), TSQLiteValue::FromBlob(MakePicture(i))});
  }
  for (int i = 0; i < orders; ++i) {
    int day = rnd.Below(365);
    int year = 2022 + rnd.Below(3);
    const char* status = rnd.Pick(kStatus);
    bool shipped = std::string(status) == "shipped" || std::string(status) == "delivered";
    char shippedAt[64];
    // Two days after the order, held at day 364 so that the date stays in the year: day 363 ships
    // on 31 December. The text is made for unshipped orders too, so the status does not change how
    // many numbers a row draws.
    std::snprintf(shippedAt, sizeof shippedAt, "%s %02d:%02d:00", Date(year, std::min(day + 2, 364)).c_str(),
                  8 + rnd.Below(10), rnd.Below(60));
    // Ids in the new database count up from 1 without gaps, so the drawn customer and product
    // exist. ?2 serves twice: as the product id and to copy that product's price into the order.
    db->Execute(
        "INSERT INTO orders (customer_id, product_id, order_date, shipped, quantity, unit_price, discount, status) "
        "VALUES (?1, ?2, ?3, ?4, ?5, (SELECT unit_price FROM products WHERE id = ?2), ?6, ?7)",
        {TSQLiteValue::FromInt(1 + rnd.Below(customers)), TSQLiteValue::FromInt(1 + rnd.Below(products)),
         TSQLiteValue::FromText(Date(year, day)), shipped ? TSQLiteValue::FromText(shippedAt) : TSQLiteValue::Null(),
         TSQLiteValue::FromInt(1 + rnd.Below(40)), TSQLiteValue::FromFloat(rnd.Below(4) * 0.05),
         TSQLiteValue::FromText(status)});
  }
  // Deliveries to plan: on the weekdays of eight weeks from Monday 5 February 2024, two or three
  // orders a day, each a box of one to three hours between 8:00 and 18:00.
  namespace chr = std::chrono;
  const chr::sys_days first{chr::year{2024} / chr::February / 5};
  for (int day = 0; day < 56; ++day) {
    const chr::year_month_day ymd{first + chr::days{day}};
    if (chr::weekday{first + chr::days{day}}.iso_encoding() > 5) continue;
    const int count = 2 + rnd.Below(2);
    for (int k = 0; k < count; ++k) {
      // Starts fall at 8 or 9, 11 or 12, 14 or 15, so the latest end is 15 + 3 = 18. Boxes of one
      // day may overlap, as 9 to 12 with one that starts at 11.
      const int from = 8 + k * 3 + rnd.Below(2), length = 1 + rnd.Below(3);
      char start[40], end[40];
      std::snprintf(start, sizeof start, "%04d-%02u-%02u %02d:00:00", static_cast<int>(ymd.year()),
                    static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()), from);
      std::snprintf(end, sizeof end, "%04d-%02u-%02u %02d:00:00", static_cast<int>(ymd.year()),
                    static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()), std::min(from + length, 18));
      // The SELECT supplies subject and location from the drawn order and its customer; an id
      // without an order would insert nothing.
      db->Execute(
          "INSERT INTO events (subject, start_time, end_time, color, location) "
          "SELECT 'Order ' || o.id || ', ' || c.company, ?2, ?3, ?4, c.city "
          "FROM orders o JOIN customers c ON c.id = o.customer_id WHERE o.id = ?1",
          {TSQLiteValue::FromInt(1 + rnd.Below(orders)), TSQLiteValue::FromText(start), TSQLiteValue::FromText(end),
           TSQLiteValue::FromInt(rnd.Below(6))});
    }
  }
  // Must come before the script below, since SQLite refuses VACUUM inside an open transaction.
  db->Commit();
  // One file for the server to open: fold the write-ahead log back in.
  db->ExecuteScript("PRAGMA wal_checkpoint(TRUNCATE); PRAGMA journal_mode = DELETE; VACUUM");
}

}  // namespace

// Returns 0 on success, 1 when building or moving the file failed and 2 for a wrong call. After a
// failed build the earlier output file is still in place, because the rename is the last step; the
// temporary file may stay until the next run.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <output.sqlite>\n", argv[0]);
    return 2;
  }
  namespace fs = std::filesystem;
  fs::path out(argv[1]);
  fs::path tmp = out;
  tmp += ".tmp";
  try {
    if (out.has_parent_path()) fs::create_directories(out.parent_path());
    // Tables left by a broken run would make CREATE TABLE fail, so old files go first; remove does
    // not mind a file that is not there.
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(fs::path(tmp.string() + suffix));
    Build(tmp.string());
    for (const char* suffix : {"-wal", "-shm"}) fs::remove(fs::path(tmp.string() + suffix));
    fs::rename(tmp, out);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: %s\n", argv[0], e.what());
    return 1;
  }
  return 0;
}
