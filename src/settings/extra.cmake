# The settings window asks the desktop's settings portal for its colour scheme over D-Bus.
find_package(Qt6 6.4 REQUIRED COMPONENTS DBus)
target_link_libraries(plenna_widgets PUBLIC Qt6::DBus)
