# The icon fonts ship inside the widget library as Qt resources (":/fonts/…"); tools/make_icon_fonts.py makes them.
qt_add_resources(plenna_widgets "plenna_fonts"
    PREFIX "/fonts"
    BASE ${CMAKE_CURRENT_SOURCE_DIR}/kit/widgets/fonts
    FILES ${CMAKE_CURRENT_SOURCE_DIR}/kit/widgets/fonts/MaterialSymbolsOutlined.ttf
          ${CMAKE_CURRENT_SOURCE_DIR}/kit/widgets/fonts/MaterialSymbolsOutlinedFill.ttf)
